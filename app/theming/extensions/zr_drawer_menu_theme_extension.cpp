/*
 * Holds two optional colours as one read-only record and blends two such records.
 */
#include "app/theming/extensions/zr_drawer_menu_theme_extension.h"

ZRDrawerMenuThemeExtension::ZRDrawerMenuThemeExtension(std::optional<toolkit::Color> color1,
                                                       std::optional<toolkit::Color> color2)
    : color1(color1), color2(color2) {}

ZRDrawerMenuThemeExtension ZRDrawerMenuThemeExtension::lerpSameKind(
    const ZRDrawerMenuThemeExtension& other, double t) const {
  // The members are const, so a blend has to build a new record rather than update this one.
  return ZRDrawerMenuThemeExtension(toolkit::Color::lerp(color1, other.color1, t),
                                    toolkit::Color::lerp(color2, other.color2, t));
}
