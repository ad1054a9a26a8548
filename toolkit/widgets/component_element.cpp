/*
 * Turns the result of build() into one child element, or an error child when it throws.
 */
#include "toolkit/widgets/component_element.h"

#include "toolkit/foundation/unhandled_failure.h"
#include "toolkit/widgets/error_widget.h"

namespace toolkit {

void ComponentElement::visitChildren(const std::function<void(Element&)>& visitor) {
  if (child_) visitor(*child_);
}

void ComponentElement::performRebuild() {
  WidgetRef built;
  try {
    built = build();
  } catch (...) {
    reportUnhandledFailure(std::current_exception(), "build");
    built = std::make_shared<ErrorWidget>(
        QString::fromStdString(describeFailure(std::current_exception())));
  }
  // Must precede updateChild: a mark made while the child builds then schedules another rebuild
  // instead of being dropped.
  markBuilt();
  updateChild(child_, built);
}

}  // namespace toolkit
