/*
 * Backs the stack with a plain QWidget whose StackLayout receives the children together with the
 * index to show. A changed index goes through the child sync: updateQWidget requests it, and
 * placeChildren then passes list and index in one call.
 */
#include "toolkit/material/indexed_stack.h"

#include <QWidget>

#include "toolkit/qt/stack_layout.h"

namespace toolkit {
namespace {

class IndexedStackElement final : public MultiChildRenderElement {
 public:
  using MultiChildRenderElement::MultiChildRenderElement;

 protected:
  QWidget* createQWidget() override {
    auto* stack = new QWidget();
    // Installed on the widget by its constructor, which is where placeChildren finds it again
    // through layout().
    new StackLayout(stack);
    return stack;
  }
  void updateQWidget(const Widget* oldWidget) override {
    // The index counts the current children, which only the sync step
    // hands over.
    const auto* old = static_cast<const IndexedStack*>(oldWidget);
    // On the first update there is no old widget to compare with, so a sync is requested then too.
    if (!old || old->index() != static_cast<const IndexedStack&>(widget()).index())
      markNeedsChildSync();
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    static_cast<StackLayout*>(qwidget()->layout())
        ->setChildren(QList<QWidget*>(children.begin(), children.end()),
                      static_cast<const IndexedStack&>(widget()).index());
  }
};

}  // namespace

std::unique_ptr<Element> IndexedStack::createElement() const {
  return std::make_unique<IndexedStackElement>(self());
}

}  // namespace toolkit
