/*
 * Passes an image and an optional checkerboard to an ImageWidget on each update, converting the
 * toolkit's colours and cell size to Qt's terms.
 */
#include "toolkit/material/raw_image.h"

#include <cmath>

#include "toolkit/qt/image_widget.h"
#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {

class RawImageElement final : public LeafRenderElement {
 public:
  using LeafRenderElement::LeafRenderElement;

 protected:
  QWidget* createQWidget() override { return new ImageWidget(); }
  void updateQWidget(const Widget*) override {
    const RawImageOptions& options = static_cast<const RawImage&>(widget()).options();
    // Stays empty when the options have no checkerboard, so an update that drops it also clears
    // the earlier one.
    std::optional<ImageWidget::Checkerboard> board;
    if (options.checkerboard) {
      // The cell is rounded to a whole number, halves away from zero: 7.5 becomes 8, and 0.4
      // becomes 0.
      board = ImageWidget::Checkerboard{
          .light = toQColor(options.checkerboard->light),
          .dark = toQColor(options.checkerboard->dark),
          .cell = static_cast<int>(std::lround(options.checkerboard->cell))};
    }
    static_cast<ImageWidget&>(*qwidget()).set(options.image, board);
  }
};

}  // namespace

std::unique_ptr<Element> RawImage::createElement() const {
  return std::make_unique<RawImageElement>(self());
}

}  // namespace toolkit
