/*
 * Hands an SVG's markup, size and optional colour to an SvgWidget, all three again at every
 * update.
 */
#include "toolkit/material/svg_picture.h"

#include <cmath>

#include "toolkit/qt/qt_conversions.h"
#include "toolkit/qt/svg_widget.h"

namespace toolkit {
namespace {

class SvgElement final : public LeafRenderElement {
 public:
  using LeafRenderElement::LeafRenderElement;

 protected:
  QWidget* createQWidget() override { return new SvgWidget(); }
  void updateQWidget(const Widget*) override {
    const auto& picture = static_cast<const SvgPicture&>(widget());
    std::optional<QColor> color;
    // Without a colour the optional stays empty, which is different from passing black.
    if (picture.color()) color = toQColor(*picture.color());
    // The widget takes whole pixels; halves round away from zero, so 17.5 becomes 18.
    static_cast<SvgWidget&>(*qwidget())
        .set(picture.markup(), static_cast<int>(std::lround(picture.size())), color);
  }
};

}  // namespace

std::unique_ptr<Element> SvgPicture::createElement() const {
  return std::make_unique<SvgElement>(self());
}

}  // namespace toolkit
