#pragma once

#include <optional>

#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/edge_insets.h"

// Spacing and decoration of the kit's form fields: spacing1 and decoration1
// for the label row, spacing2 and decoration2 for the input box.
// Every field is optional. Immutable; share it through std::make_shared.
class ZRFormFieldThemeExtension final
    : public toolkit::ThemeExtensionOf<ZRFormFieldThemeExtension> {
 public:
  explicit ZRFormFieldThemeExtension(
      std::optional<toolkit::EdgeInsets> spacing1 = std::nullopt,
      std::optional<toolkit::BoxDecoration> decoration1 = std::nullopt,
      std::optional<toolkit::EdgeInsets> spacing2 = std::nullopt,
      std::optional<toolkit::BoxDecoration> decoration2 = std::nullopt);

  // Spacings blend with toolkit::EdgeInsets::lerp, decorations with
  // toolkit::BoxDecoration::lerp (absent on both sides stays absent).
  ZRFormFieldThemeExtension lerpSameKind(const ZRFormFieldThemeExtension& other, double t) const;

  bool operator==(const ZRFormFieldThemeExtension&) const = default;

  const std::optional<toolkit::EdgeInsets> spacing1;
  const std::optional<toolkit::BoxDecoration> decoration1;
  const std::optional<toolkit::EdgeInsets> spacing2;
  const std::optional<toolkit::BoxDecoration> decoration2;
};
