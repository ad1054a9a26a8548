#pragma once

#include <optional>

#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/color.h"

// Colours of campaign panels (backgrounds, accents, borders); color1 to
// color7 from the outermost surface inwards.
// Every colour is optional. Immutable; share it through std::make_shared.
class ZRCampaignThemeExtension final : public toolkit::ThemeExtensionOf<ZRCampaignThemeExtension> {
 public:
  explicit ZRCampaignThemeExtension(std::optional<toolkit::Color> color1 = std::nullopt,
                                    std::optional<toolkit::Color> color2 = std::nullopt,
                                    std::optional<toolkit::Color> color3 = std::nullopt,
                                    std::optional<toolkit::Color> color4 = std::nullopt,
                                    std::optional<toolkit::Color> color5 = std::nullopt,
                                    std::optional<toolkit::Color> color6 = std::nullopt,
                                    std::optional<toolkit::Color> color7 = std::nullopt);

  // Every colour blends with toolkit::Color::lerp (absent on both sides stays
  // absent).
  ZRCampaignThemeExtension lerpSameKind(const ZRCampaignThemeExtension& other, double t) const;

  bool operator==(const ZRCampaignThemeExtension&) const = default;

  const std::optional<toolkit::Color> color1;
  const std::optional<toolkit::Color> color2;
  const std::optional<toolkit::Color> color3;
  const std::optional<toolkit::Color> color4;
  const std::optional<toolkit::Color> color5;
  const std::optional<toolkit::Color> color6;
  const std::optional<toolkit::Color> color7;
};
