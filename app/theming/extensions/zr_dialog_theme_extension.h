#pragma once

#include <optional>

#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/text_style.h"

// Colours and styles of the kit's dialogs: a brand colour for the header and
// main action, the surface behind the content, a neutral colour for secondary
// actions, and the text colour over each of the three; an optional text style
// and three optional decorations (frame, header, action row).
// Every field is optional. Immutable; share it through std::make_shared.
class ZRDialogThemeExtension final : public toolkit::ThemeExtensionOf<ZRDialogThemeExtension> {
 public:
  struct Fields {
    std::optional<toolkit::TextStyle> textStyle;
    std::optional<toolkit::Color> brandColor;
    std::optional<toolkit::Color> surfaceColor;
    std::optional<toolkit::Color> neutralColor;
    std::optional<toolkit::Color> onBrandColor;
    std::optional<toolkit::Color> onSurfaceColor;
    std::optional<toolkit::Color> onNeutralColor;
    std::optional<toolkit::BoxDecoration> decoration1;
    std::optional<toolkit::BoxDecoration> decoration2;
    std::optional<toolkit::BoxDecoration> decoration3;
  };

  // Fill the fields that are set; the rest stay absent.
  explicit ZRDialogThemeExtension(Fields fields = {});

  // The six colours blend with toolkit::Color::lerp, the text style and the
  // decorations with their own lerp (absent on both sides stays absent).
  ZRDialogThemeExtension lerpSameKind(const ZRDialogThemeExtension& other, double t) const;

  bool operator==(const ZRDialogThemeExtension&) const = default;

  const std::optional<toolkit::TextStyle> textStyle;
  const std::optional<toolkit::Color> brandColor;
  const std::optional<toolkit::Color> surfaceColor;
  const std::optional<toolkit::Color> neutralColor;
  const std::optional<toolkit::Color> onBrandColor;
  const std::optional<toolkit::Color> onSurfaceColor;
  const std::optional<toolkit::Color> onNeutralColor;
  const std::optional<toolkit::BoxDecoration> decoration1;
  const std::optional<toolkit::BoxDecoration> decoration2;
  const std::optional<toolkit::BoxDecoration> decoration3;
};
