#pragma once

#include <optional>

#include "toolkit/material/theme_extension.h"

// Geometry and behaviour of the kit's buttons: dimension1 the height,
// dimension2 the minimum width, dimension3 the horizontal padding, dimension4
// the corner radius; flag1 to flag3 switch a button to its compact, flat and
// icon-only look (the application bar's own buttons set all three).
// Every field is optional. Immutable; share it through std::make_shared.
class ZRButtonThemeExtension final : public toolkit::ThemeExtensionOf<ZRButtonThemeExtension> {
 public:
  explicit ZRButtonThemeExtension(std::optional<double> dimension1 = std::nullopt,
                                  std::optional<double> dimension2 = std::nullopt,
                                  std::optional<double> dimension3 = std::nullopt,
                                  std::optional<double> dimension4 = std::nullopt,
                                  std::optional<bool> flag1 = std::nullopt,
                                  std::optional<bool> flag2 = std::nullopt,
                                  std::optional<bool> flag3 = std::nullopt);

  // Each dimension: unchanged when both records hold the same value (both
  // absent included), otherwise a * (1 - t) + b * t with an absent side
  // counting as 0. The flags are always `other`'s, at any t.
  ZRButtonThemeExtension lerpSameKind(const ZRButtonThemeExtension& other, double t) const;

  bool operator==(const ZRButtonThemeExtension&) const = default;

  const std::optional<double> dimension1;
  const std::optional<double> dimension2;
  const std::optional<double> dimension3;
  const std::optional<double> dimension4;
  const std::optional<bool> flag1;
  const std::optional<bool> flag2;
  const std::optional<bool> flag3;
};
