#pragma once

#include <optional>

#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/color.h"

// Colours of the drawer menu: color1 its background, color2 its header.
// Every colour is optional. Immutable; share it through std::make_shared.
class ZRDrawerMenuThemeExtension final
    : public toolkit::ThemeExtensionOf<ZRDrawerMenuThemeExtension> {
 public:
  explicit ZRDrawerMenuThemeExtension(std::optional<toolkit::Color> color1 = std::nullopt,
                                      std::optional<toolkit::Color> color2 = std::nullopt);

  // Every colour blends with toolkit::Color::lerp (absent on both sides stays
  // absent).
  ZRDrawerMenuThemeExtension lerpSameKind(const ZRDrawerMenuThemeExtension& other, double t) const;

  bool operator==(const ZRDrawerMenuThemeExtension&) const = default;

  const std::optional<toolkit::Color> color1;
  const std::optional<toolkit::Color> color2;
};
