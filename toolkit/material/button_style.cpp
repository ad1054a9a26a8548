#include "toolkit/material/button_style.h"

#include "toolkit/painting/lerp.h"

namespace toolkit {

std::optional<StateProperty<Color>> lerpStateColor(const std::optional<StateProperty<Color>>& a,
                                                   const std::optional<StateProperty<Color>>& b,
                                                   double t) {
  return StateProperty<Color>::lerp(
      a, b, t, [](const std::optional<Color>& x, const std::optional<Color>& y, double at) {
        return Color::lerp(x, y, at).value_or(Color());
      });
}

ButtonStyle ButtonStyle::lerp(const ButtonStyle& a, const ButtonStyle& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  ButtonStyle result;
  result.backgroundColor = lerpStateColor(a.backgroundColor, b.backgroundColor, t);
  result.foregroundColor = lerpStateColor(a.foregroundColor, b.foregroundColor, t);
  result.iconColor = lerpStateColor(a.iconColor, b.iconColor, t);
  result.overlayColor = lerpStateColor(a.overlayColor, b.overlayColor, t);
  result.shadowColor = lerpStateColor(a.shadowColor, b.shadowColor, t);
  result.surfaceTintColor = lerpStateColor(a.surfaceTintColor, b.surfaceTintColor, t);
  result.elevation =
      StateProperty<double>::lerp(a.elevation, b.elevation, t,
                                  [](const std::optional<double>& x, const std::optional<double>& y,
                                     double at) { return lerpDouble(x, y, at).value_or(0.0); });
  result.textStyle = TextStyle::lerp(a.textStyle, b.textStyle, t);
  result.padding = EdgeInsets::lerp(a.padding, b.padding, t);
  result.iconSize = lerpDouble(a.iconSize, b.iconSize, t);
  result.shape = ShapeBorder::lerp(a.shape, b.shape, t);
  result.side = BorderSide::lerp(a.side, b.side, t);
  return result;
}

}  // namespace toolkit
