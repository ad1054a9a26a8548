#pragma once

#include <optional>

#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/color.h"

// Colours of the storage-use indicator: color1 the track, color2 the used
// part, color3 the text over it.
// Every colour is optional. Immutable; share it through std::make_shared.
class ZRCustomerStorageUsedIndicatorThemeExtension final
    : public toolkit::ThemeExtensionOf<ZRCustomerStorageUsedIndicatorThemeExtension> {
 public:
  explicit ZRCustomerStorageUsedIndicatorThemeExtension(
      std::optional<toolkit::Color> color1 = std::nullopt,
      std::optional<toolkit::Color> color2 = std::nullopt,
      std::optional<toolkit::Color> color3 = std::nullopt);

  // Every colour blends with toolkit::Color::lerp (absent on both sides stays
  // absent).
  ZRCustomerStorageUsedIndicatorThemeExtension lerpSameKind(
      const ZRCustomerStorageUsedIndicatorThemeExtension& other, double t) const;

  bool operator==(const ZRCustomerStorageUsedIndicatorThemeExtension&) const = default;

  const std::optional<toolkit::Color> color1;
  const std::optional<toolkit::Color> color2;
  const std::optional<toolkit::Color> color3;
};
