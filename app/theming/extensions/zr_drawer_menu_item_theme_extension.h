#pragma once

#include <optional>

#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/color.h"

// Colours of a drawer menu item: color1 the background, color2 the text,
// color3 the hover overlay, color4 the selected accent.
// Every colour is optional. Immutable; share it through std::make_shared.
class ZRDrawerMenuItemThemeExtension final
    : public toolkit::ThemeExtensionOf<ZRDrawerMenuItemThemeExtension> {
 public:
  explicit ZRDrawerMenuItemThemeExtension(std::optional<toolkit::Color> color1 = std::nullopt,
                                          std::optional<toolkit::Color> color2 = std::nullopt,
                                          std::optional<toolkit::Color> color3 = std::nullopt,
                                          std::optional<toolkit::Color> color4 = std::nullopt);

  // Every colour blends with toolkit::Color::lerp (absent on both sides stays
  // absent).
  ZRDrawerMenuItemThemeExtension lerpSameKind(const ZRDrawerMenuItemThemeExtension& other,
                                              double t) const;

  bool operator==(const ZRDrawerMenuItemThemeExtension&) const = default;

  const std::optional<toolkit::Color> color1;
  const std::optional<toolkit::Color> color2;
  const std::optional<toolkit::Color> color3;
  const std::optional<toolkit::Color> color4;
};
