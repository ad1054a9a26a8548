#pragma once

#include "toolkit/widgets/widget.h"

namespace toolkit {

// Publishes itself to its subtree. A position below finds the nearest one of
// an exact type with Element::dependOnInheritedWidgetOfExactType<T>() and is
// rebuilt when the widget is replaced by one whose updateShouldNotify says so.
class InheritedWidget : public Widget {
 public:
  InheritedWidget(WidgetRef child, KeyRef key = nullptr)
      : Widget(std::move(key)), child_(std::move(child)) {}

  const WidgetRef& child() const { return child_; }

  // Whether dependents must hear that this widget replaced `oldWidget`.
  virtual bool updateShouldNotify(const InheritedWidget& oldWidget) const = 0;

  std::unique_ptr<Element> createElement() const override;

 private:
  WidgetRef child_;
};

}  // namespace toolkit
