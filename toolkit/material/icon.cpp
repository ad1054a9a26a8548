/*
 * Shows an icon glyph through a GlyphWidget, settling size and colour separately on each update:
 * the icon's own option first, then the surrounding theme, then a fixed default.
 */
#include "toolkit/material/icon.h"

#include <cmath>

#include "toolkit/material/icon_theme.h"
#include "toolkit/qt/glyph_widget.h"
#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {

class IconElement final : public LeafRenderElement {
 public:
  using LeafRenderElement::LeafRenderElement;

 protected:
  QWidget* createQWidget() override { return new GlyphWidget(); }
  void updateQWidget(const Widget*) override {
    const auto& icon = static_cast<const Icon&>(widget());
    const IconThemeData theme = IconTheme::of(*this);
    const double size = icon.options().size.value_or(theme.size.value_or(24.0));
    Color color = icon.options().color.value_or(theme.color.value_or(Colors::black));
    // The theme's opacity fades the theme's colour or the black default; a colour set on the icon
    // itself is used as given.
    if (theme.opacity && !icon.options().color) color = color.scaleAlpha(*theme.opacity);
    // The glyph size is a whole number, so 23.5 becomes 24.
    static_cast<GlyphWidget&>(*qwidget())
        .setGlyph(icon.icon().codePoint, icon.icon().fontFamily,
                  static_cast<int>(std::lround(size)), toQColor(color));
  }
};

}  // namespace

std::unique_ptr<Element> Icon::createElement() const {
  return std::make_unique<IconElement>(self());
}

}  // namespace toolkit
