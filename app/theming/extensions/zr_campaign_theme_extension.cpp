/*
 * Holds seven optional colours and blends two such records into a new one, pairing each colour
 * with its namesake. The fields are const, so the constructor's initialiser list is the one place
 * that sets them.
 */
#include "app/theming/extensions/zr_campaign_theme_extension.h"

ZRCampaignThemeExtension::ZRCampaignThemeExtension(std::optional<toolkit::Color> color1,
                                                   std::optional<toolkit::Color> color2,
                                                   std::optional<toolkit::Color> color3,
                                                   std::optional<toolkit::Color> color4,
                                                   std::optional<toolkit::Color> color5,
                                                   std::optional<toolkit::Color> color6,
                                                   std::optional<toolkit::Color> color7)
    : color1(color1),
      color2(color2),
      color3(color3),
      color4(color4),
      color5(color5),
      color6(color6),
      color7(color7) {}

ZRCampaignThemeExtension ZRCampaignThemeExtension::lerpSameKind(
    const ZRCampaignThemeExtension& other, double t) const {
  // All seven arguments share one type, so a swapped pair would still compile and put a colour on
  // the wrong surface. Keep them in constructor order, and extend this call when a colour is
  // added: the defaulted parameter would otherwise leave it absent in blends.
  return ZRCampaignThemeExtension(
      toolkit::Color::lerp(color1, other.color1, t), toolkit::Color::lerp(color2, other.color2, t),
      toolkit::Color::lerp(color3, other.color3, t), toolkit::Color::lerp(color4, other.color4, t),
      toolkit::Color::lerp(color5, other.color5, t), toolkit::Color::lerp(color6, other.color6, t),
      toolkit::Color::lerp(color7, other.color7, t));
}
