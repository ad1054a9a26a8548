#include "toolkit/material/app_bar_theme.h"

#include "toolkit/painting/lerp.h"

namespace toolkit {

AppBarTheme AppBarTheme::lerp(const AppBarTheme& a, const AppBarTheme& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  AppBarTheme result;
  result.backgroundColor = Color::lerp(a.backgroundColor, b.backgroundColor, t);
  result.foregroundColor = Color::lerp(a.foregroundColor, b.foregroundColor, t);
  result.elevation = lerpDouble(a.elevation, b.elevation, t);
  result.shadowColor = Color::lerp(a.shadowColor, b.shadowColor, t);
  result.surfaceTintColor = Color::lerp(a.surfaceTintColor, b.surfaceTintColor, t);
  result.toolbarHeight = lerpOr(a.toolbarHeight, b.toolbarHeight, kDefaultToolbarHeight, t);
  result.iconTheme = IconThemeData::lerp(a.iconTheme, b.iconTheme, t);
  result.actionsIconTheme = IconThemeData::lerp(a.actionsIconTheme, b.actionsIconTheme, t);
  result.titleTextStyle = TextStyle::lerp(a.titleTextStyle, b.titleTextStyle, t);
  result.centerTitle = lerpDiscrete(a.centerTitle, b.centerTitle, t);
  return result;
}

}  // namespace toolkit
