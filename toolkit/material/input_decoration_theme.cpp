#include "toolkit/material/input_decoration_theme.h"

#include "toolkit/painting/lerp.h"

namespace toolkit {

InputDecorationTheme InputDecorationTheme::lerp(const InputDecorationTheme& a,
                                                const InputDecorationTheme& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  InputDecorationTheme result;
  result.labelStyle = TextStyle::lerp(a.labelStyle, b.labelStyle, t);
  result.floatingLabelStyle = TextStyle::lerp(a.floatingLabelStyle, b.floatingLabelStyle, t);
  result.hintStyle = TextStyle::lerp(a.hintStyle, b.hintStyle, t);
  result.helperStyle = TextStyle::lerp(a.helperStyle, b.helperStyle, t);
  result.errorStyle = TextStyle::lerp(a.errorStyle, b.errorStyle, t);
  result.contentPadding = EdgeInsets::lerp(a.contentPadding, b.contentPadding, t);
  result.isDense = lerpDiscrete(a.isDense, b.isDense, t);
  result.filled = lerpDiscrete(a.filled, b.filled, t);
  result.fillColor = Color::lerp(a.fillColor, b.fillColor, t);
  result.focusColor = Color::lerp(a.focusColor, b.focusColor, t);
  result.hoverColor = Color::lerp(a.hoverColor, b.hoverColor, t);
  result.border = InputBorder::lerp(a.border, b.border, t);
  result.enabledBorder = InputBorder::lerp(a.enabledBorder, b.enabledBorder, t);
  result.focusedBorder = InputBorder::lerp(a.focusedBorder, b.focusedBorder, t);
  result.errorBorder = InputBorder::lerp(a.errorBorder, b.errorBorder, t);
  result.disabledBorder = InputBorder::lerp(a.disabledBorder, b.disabledBorder, t);
  return result;
}

}  // namespace toolkit
