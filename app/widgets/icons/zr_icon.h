#pragma once

#include "app/widgets/icons/zr_icon_options.h"
#include "app/widgets/icons/zr_icons.h"
#include "toolkit/widgets/stateless_widget.h"

// Draws any icon of the kit in a size x size square. An icon of the vector
// table is drawn by ZRSvgIcon (the vector table wins when both tables have the
// icon); any other by the toolkit's Icon with its glyph from the glyph table,
// never mirrored. The colour is the options' colour, else the icon colour of the
// current theme's icon theme; when that is unset too, each of the two widgets
// falls back to the ambient icon colour (and ZRSvgIcon then to black).
//
// The first build registers the icon fonts (ZRIconFonts::ensureLoaded). A glyph
// whose font could not be registered shows as empty space of the same size.
// Main thread only.
class ZRIcon final : public toolkit::StatelessWidget {
 public:
  explicit ZRIcon(ZRIcons icon, ZRIconOptions options = {}, toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), icon_(icon), options_(options) {}

  ZRIcons icon() const { return icon_; }
  const ZRIconOptions& options() const { return options_; }

  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

 private:
  ZRIcons icon_;
  ZRIconOptions options_;
};
