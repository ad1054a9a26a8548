#include "toolkit/material/control_themes.h"

#include "toolkit/painting/lerp.h"

namespace toolkit {

FloatingActionButtonThemeData FloatingActionButtonThemeData::lerp(
    const FloatingActionButtonThemeData& a, const FloatingActionButtonThemeData& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {Color::lerp(a.backgroundColor, b.backgroundColor, t),
          Color::lerp(a.foregroundColor, b.foregroundColor, t),
          lerpDouble(a.elevation, b.elevation, t), ShapeBorder::lerp(a.shape, b.shape, t)};
}

TabBarThemeData TabBarThemeData::lerp(const TabBarThemeData& a, const TabBarThemeData& b,
                                      double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {Color::lerp(a.labelColor, b.labelColor, t),
          Color::lerp(a.unselectedLabelColor, b.unselectedLabelColor, t),
          Color::lerp(a.indicatorColor, b.indicatorColor, t),
          Color::lerp(a.dividerColor, b.dividerColor, t),
          TextStyle::lerp(a.labelStyle, b.labelStyle, t),
          TextStyle::lerp(a.unselectedLabelStyle, b.unselectedLabelStyle, t)};
}

ListTileThemeData ListTileThemeData::lerp(const ListTileThemeData& a, const ListTileThemeData& b,
                                          double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {Color::lerp(a.tileColor, b.tileColor, t),
          Color::lerp(a.selectedTileColor, b.selectedTileColor, t),
          Color::lerp(a.selectedColor, b.selectedColor, t),
          Color::lerp(a.iconColor, b.iconColor, t),
          Color::lerp(a.textColor, b.textColor, t),
          EdgeInsets::lerp(a.contentPadding, b.contentPadding, t),
          lerpDiscrete(a.dense, b.dense, t)};
}

}  // namespace toolkit
