/*
 * Wraps from the last wrapper backwards: outer, inner and a leaf give outer(inner(leaf)).
 */
#include "toolkit/widgets/nested.h"

namespace toolkit {

WidgetRef nest(const std::vector<WrapperRef>& wrappers, WidgetRef child) {
  for (auto it = wrappers.rbegin(); it != wrappers.rend(); ++it)
    child = (*it)->withChild(std::move(child));
  return child;
}

}  // namespace toolkit
