/*
 * Carries ten optional dialog settings from a Fields bundle into read-only members, and blends two
 * such records by filling a new bundle and going through the same constructor.
 */
#include "app/theming/extensions/zr_dialog_theme_extension.h"

// Fields comes in by value, so the text style can be moved out of this local copy without touching
// the caller's bundle.
ZRDialogThemeExtension::ZRDialogThemeExtension(Fields fields)
    : textStyle(std::move(fields.textStyle)),
      brandColor(fields.brandColor),
      surfaceColor(fields.surfaceColor),
      neutralColor(fields.neutralColor),
      onBrandColor(fields.onBrandColor),
      onSurfaceColor(fields.onSurfaceColor),
      onNeutralColor(fields.onNeutralColor),
      decoration1(fields.decoration1),
      decoration2(fields.decoration2),
      decoration3(fields.decoration3) {}

ZRDialogThemeExtension ZRDialogThemeExtension::lerpSameKind(const ZRDialogThemeExtension& other,
                                                            double t) const {
  using toolkit::BoxDecoration;
  using toolkit::Color;
  // Designated initialisers must keep the declaration order of Fields. A field added there but
  // forgotten here could still compile and would come out absent from each blend, even when both
  // sides have it.
  return ZRDialogThemeExtension({
      .textStyle = toolkit::TextStyle::lerp(textStyle, other.textStyle, t),
      .brandColor = Color::lerp(brandColor, other.brandColor, t),
      .surfaceColor = Color::lerp(surfaceColor, other.surfaceColor, t),
      .neutralColor = Color::lerp(neutralColor, other.neutralColor, t),
      .onBrandColor = Color::lerp(onBrandColor, other.onBrandColor, t),
      .onSurfaceColor = Color::lerp(onSurfaceColor, other.onSurfaceColor, t),
      .onNeutralColor = Color::lerp(onNeutralColor, other.onNeutralColor, t),
      .decoration1 = BoxDecoration::lerp(decoration1, other.decoration1, t),
      .decoration2 = BoxDecoration::lerp(decoration2, other.decoration2, t),
      .decoration3 = BoxDecoration::lerp(decoration3, other.decoration3, t),
  });
}
