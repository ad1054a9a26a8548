#pragma once

#include <optional>

#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/color.h"

// The desktop frame around the pages: dimension1 the height of its header
// strip (always set), color1 the frame's background, color2 its text.
// Immutable; share it through std::make_shared.
class ZRDesktopThemeExtension final : public toolkit::ThemeExtensionOf<ZRDesktopThemeExtension> {
 public:
  explicit ZRDesktopThemeExtension(double dimension1,
                                   std::optional<toolkit::Color> color1 = std::nullopt,
                                   std::optional<toolkit::Color> color2 = std::nullopt);

  // dimension1 as a * (1 - t) + b * t; colours with toolkit::Color::lerp.
  ZRDesktopThemeExtension lerpSameKind(const ZRDesktopThemeExtension& other, double t) const;

  bool operator==(const ZRDesktopThemeExtension&) const = default;

  const double dimension1;
  const std::optional<toolkit::Color> color1;
  const std::optional<toolkit::Color> color2;
};
