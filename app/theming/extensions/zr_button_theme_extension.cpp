/*
 * Fills the button record and blends two of them into a new one: dimensions move gradually, while
 * flags switch at once.
 */
#include "app/theming/extensions/zr_button_theme_extension.h"

#include "toolkit/painting/lerp.h"

ZRButtonThemeExtension::ZRButtonThemeExtension(std::optional<double> dimension1,
                                               std::optional<double> dimension2,
                                               std::optional<double> dimension3,
                                               std::optional<double> dimension4,
                                               std::optional<bool> flag1, std::optional<bool> flag2,
                                               std::optional<bool> flag3)
    : dimension1(dimension1),
      dimension2(dimension2),
      dimension3(dimension3),
      dimension4(dimension4),
      flag1(flag1),
      flag2(flag2),
      flag3(flag3) {}

ZRButtonThemeExtension ZRButtonThemeExtension::lerpSameKind(const ZRButtonThemeExtension& other,
                                                            double t) const {
  using toolkit::lerpDouble;
  // A dimension going from 40 to 48 gives 42 at t = 0.25; one going from absent to 8 gives 4 at t
  // = 0.5. A flag has no halfway value, so even at t = 0 the result carries the other record's
  // flags.
  return ZRButtonThemeExtension(
      lerpDouble(dimension1, other.dimension1, t), lerpDouble(dimension2, other.dimension2, t),
      lerpDouble(dimension3, other.dimension3, t), lerpDouble(dimension4, other.dimension4, t),
      other.flag1, other.flag2, other.flag3);
}
