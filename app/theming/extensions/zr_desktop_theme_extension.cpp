/*
 * Holds one required number and two optional colours, and blends two such records field by field
 * into a new one.
 */
#include "app/theming/extensions/zr_desktop_theme_extension.h"

#include "toolkit/painting/lerp.h"

ZRDesktopThemeExtension::ZRDesktopThemeExtension(double dimension1,
                                                 std::optional<toolkit::Color> color1,
                                                 std::optional<toolkit::Color> color2)
    : dimension1(dimension1), color1(color1), color2(color2) {}

ZRDesktopThemeExtension ZRDesktopThemeExtension::lerpSameKind(const ZRDesktopThemeExtension& other,
                                                              double t) const {
  // dimension1 is a plain double that is always set, so it needs no absent case: 50 and 60 at t =
  // 0.25 give 52.5.
  return ZRDesktopThemeExtension(toolkit::lerpDouble(dimension1, other.dimension1, t),
                                 toolkit::Color::lerp(color1, other.color1, t),
                                 toolkit::Color::lerp(color2, other.color2, t));
}
