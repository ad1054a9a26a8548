/*
 * Holds two optional colours and blends two such records into a new one, field by field, leaving
 * both inputs unchanged.
 */
#include "app/theming/extensions/zr_application_scaffold_theme_extension.h"

ZRApplicationScaffoldThemeExtension::ZRApplicationScaffoldThemeExtension(
    std::optional<toolkit::Color> color1, std::optional<toolkit::Color> color2)
    : color1(color1), color2(color2) {}

ZRApplicationScaffoldThemeExtension ZRApplicationScaffoldThemeExtension::lerpSameKind(
    const ZRApplicationScaffoldThemeExtension& other, double t) const {
  // Arguments go by position, so each colour must meet its own counterpart.
  return ZRApplicationScaffoldThemeExtension(toolkit::Color::lerp(color1, other.color1, t),
                                             toolkit::Color::lerp(color2, other.color2, t));
}
