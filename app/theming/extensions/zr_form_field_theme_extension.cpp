/*
 * Holds two pairs of optional spacing and decoration, and blends two such records member by
 * member.
 */
#include "app/theming/extensions/zr_form_field_theme_extension.h"

// Spacing and decoration alternate in the parameters, so a caller who wants only the second pair
// passes std::nullopt twice first, as ThemeOskel does.
ZRFormFieldThemeExtension::ZRFormFieldThemeExtension(
    std::optional<toolkit::EdgeInsets> spacing1, std::optional<toolkit::BoxDecoration> decoration1,
    std::optional<toolkit::EdgeInsets> spacing2, std::optional<toolkit::BoxDecoration> decoration2)
    : spacing1(spacing1), decoration1(decoration1), spacing2(spacing2), decoration2(decoration2) {}

ZRFormFieldThemeExtension ZRFormFieldThemeExtension::lerpSameKind(
    const ZRFormFieldThemeExtension& other, double t) const {
  using toolkit::BoxDecoration;
  using toolkit::EdgeInsets;
  // Mixing up the two pairs here would still compile, because both have the same types.
  return ZRFormFieldThemeExtension(EdgeInsets::lerp(spacing1, other.spacing1, t),
                                   BoxDecoration::lerp(decoration1, other.decoration1, t),
                                   EdgeInsets::lerp(spacing2, other.spacing2, t),
                                   BoxDecoration::lerp(decoration2, other.decoration2, t));
}
