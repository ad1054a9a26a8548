#pragma once

#include <optional>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

// What a single-child box does with its space and its child.
struct BoxSpec {
  // Outside the decoration.
  EdgeInsets margin;
  // Inside the decoration, around the child.
  EdgeInsets padding;
  // Absent: the child fills the box. Present: the child keeps its preferred
  // size and sits at this point, and the box takes all the space it is given.
  std::optional<Alignment> alignment;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<BoxDecoration> decoration;
  double opacity = 1.0;
  // A flex parent (row, column) shares its free space by these factors.
  int flex = 0;
  // The subtree takes no input (mouse, keyboard, drops).
  bool ignoring = false;
};

// Base of the single-child boxes: each says what it wants as a BoxSpec and is
// backed by one BoxWidget.
class BoxRenderWidget : public SingleChildRenderWidget {
 public:
  using SingleChildRenderWidget::SingleChildRenderWidget;
  virtual BoxSpec boxSpec() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class BoxElement final : public SingleChildRenderElement {
 public:
  using SingleChildRenderElement::SingleChildRenderElement;

 protected:
  QWidget* createQWidget() override;
  void updateQWidget(const Widget* oldWidget) override;
  void placeChildren(const std::vector<QWidget*>& children) override;
};

// The QWidget property through which a flex parent reads its child's factor.
inline constexpr char kFlexProperty[] = "toolkitFlex";

}  // namespace toolkit
