#pragma once

#include "toolkit/painting/color.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

// The small downward triangle of a drop-down selector, in a 24 x 24 square.
class DropdownArrow final : public Widget {
 public:
  explicit DropdownArrow(Color color, KeyRef key = nullptr)
      : Widget(std::move(key)), color_(color) {}
  Color color() const { return color_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  Color color_;
};

}  // namespace toolkit
