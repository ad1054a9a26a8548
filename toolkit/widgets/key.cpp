/*
 * Decides when an element may be kept for a new widget, and resolves global keys through
 * BuildOwner.
 */
#include "toolkit/widgets/key.h"

#include "toolkit/widgets/build_owner.h"
#include "toolkit/widgets/stateful_element.h"
#include "toolkit/widgets/widget.h"

namespace toolkit {

bool keysEqual(const KeyRef& a, const KeyRef& b) {
  if (!a || !b) return !a && !b;
  return a == b || a->equals(*b);
}

bool Widget::canUpdate(const Widget& oldWidget, const Widget& newWidget) {
  // Two unkeyed widgets of the same exact type match, so without keys children are told apart by
  // position.
  return typeid(oldWidget) == typeid(newWidget) && keysEqual(oldWidget.key(), newWidget.key());
}

Element* GlobalKey::currentElement() const {
  return BuildOwner::instance().elementFor(this);
}

State* GlobalKey::currentState() const {
  auto* stateful = dynamic_cast<StatefulElement*>(currentElement());
  return stateful ? &stateful->state() : nullptr;
}

}  // namespace toolkit
