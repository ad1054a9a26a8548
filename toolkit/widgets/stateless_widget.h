/*
 * Connects a widget without state to the tree: its element calls the widget's build() on each
 * rebuild and shows the result.
 */
#pragma once

#include "toolkit/widgets/component_element.h"
#include "toolkit/widgets/widget.h"

namespace toolkit {

// A widget described entirely by its fields: build() makes its content.
class StatelessWidget : public Widget {
 public:
  using Widget::Widget;
  virtual WidgetRef build(BuildContext& context) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class StatelessElement final : public ComponentElement {
 public:
  using ComponentElement::ComponentElement;

 protected:
  // The element passes itself as the context, so lookups start at its parent.
  WidgetRef build() override { return static_cast<const StatelessWidget&>(widget()).build(*this); }
};

// Defined down here because make_unique needs the complete StatelessElement.
inline std::unique_ptr<Element> StatelessWidget::createElement() const {
  return std::make_unique<StatelessElement>(self());
}

}  // namespace toolkit
