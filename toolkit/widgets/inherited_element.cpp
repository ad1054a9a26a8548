/*
 * Tells dependents about a replaced inherited widget, then updates its own child. Telling them
 * only marks them; they read the new widget when they rebuild.
 */
#include "toolkit/widgets/inherited_element.h"

namespace toolkit {

std::unique_ptr<Element> InheritedWidget::createElement() const {
  return std::make_unique<InheritedElement>(self());
}

void InheritedElement::update(WidgetRef newWidget) {
  const WidgetRef old = widgetRef();
  const auto& next = static_cast<const InheritedWidget&>(*newWidget);
  if (next.updateShouldNotify(static_cast<const InheritedWidget&>(*old))) {
    // Copy: a dependent may stop depending while it is told.
    const std::vector<Element*> dependents(dependents_.begin(), dependents_.end());
    for (Element* dependent : dependents) dependent->didChangeDependencies();
  }
  // Comes last, so dependents rebuilt on the way down already know that their dependencies
  // changed.
  ComponentElement::update(std::move(newWidget));
}

}  // namespace toolkit
