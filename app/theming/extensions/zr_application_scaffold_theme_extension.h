#pragma once

#include <optional>

#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/color.h"

// Colours of the application scaffold: color1 the page background behind
// the content, color2 the background of side panels.
// Every colour is optional. Immutable; share it through std::make_shared.
class ZRApplicationScaffoldThemeExtension final
    : public toolkit::ThemeExtensionOf<ZRApplicationScaffoldThemeExtension> {
 public:
  explicit ZRApplicationScaffoldThemeExtension(std::optional<toolkit::Color> color1 = std::nullopt,
                                               std::optional<toolkit::Color> color2 = std::nullopt);

  // Every colour blends with toolkit::Color::lerp (absent on both sides stays
  // absent).
  ZRApplicationScaffoldThemeExtension lerpSameKind(const ZRApplicationScaffoldThemeExtension& other,
                                                   double t) const;

  bool operator==(const ZRApplicationScaffoldThemeExtension&) const = default;

  const std::optional<toolkit::Color> color1;
  const std::optional<toolkit::Color> color2;
};
