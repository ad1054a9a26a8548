/*
 * Holds four optional colours as one read-only record and blends two of them into a new record.
 */
#include "app/theming/extensions/zr_drawer_menu_item_theme_extension.h"

ZRDrawerMenuItemThemeExtension::ZRDrawerMenuItemThemeExtension(std::optional<toolkit::Color> color1,
                                                               std::optional<toolkit::Color> color2,
                                                               std::optional<toolkit::Color> color3,
                                                               std::optional<toolkit::Color> color4)
    : color1(color1), color2(color2), color3(color3), color4(color4) {}

ZRDrawerMenuItemThemeExtension ZRDrawerMenuItemThemeExtension::lerpSameKind(
    const ZRDrawerMenuItemThemeExtension& other, double t) const {
  // Each colour is paired with the same-numbered one of the other record and gets the same t, so
  // the four move in step. The order must match the constructor, as the compiler can't tell one
  // colour from another.
  return ZRDrawerMenuItemThemeExtension(
      toolkit::Color::lerp(color1, other.color1, t), toolkit::Color::lerp(color2, other.color2, t),
      toolkit::Color::lerp(color3, other.color3, t), toolkit::Color::lerp(color4, other.color4, t));
}
