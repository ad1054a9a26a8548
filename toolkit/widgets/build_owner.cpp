/*
 * Collects elements that need a rebuild and works through them by depth in a frame callback. A
 * flag on the element keeps it from being queued twice while it waits. Global keys are kept in a
 * separate table that maps each to the element registered last.
 */
#include "toolkit/widgets/build_owner.h"

#include <algorithm>

#include "toolkit/foundation/binding.h"
#include "toolkit/widgets/element.h"

namespace toolkit {

BuildOwner& BuildOwner::instance() {
  static BuildOwner owner;
  return owner;
}

BuildOwner::BuildOwner() {
  Binding::instance().addPersistentFrameCallback([this](qint64) { buildScope(); });
}

void BuildOwner::scheduleBuildFor(Element* element) {
  if (element->inDirtyList_) return;
  element->inDirtyList_ = true;
  dirty_.push_back(element);
  dirtyNeedsSorting_ = true;
  Binding::instance().scheduleFrame();
}

void BuildOwner::forgetDirty(Element* element) {
  // Nulled, not erased: buildScope may be walking the list right now.
  if (!element->inDirtyList_) return;
  element->inDirtyList_ = false;
  std::replace(dirty_.begin(), dirty_.end(), element, static_cast<Element*>(nullptr));
}

void BuildOwner::buildScope() {
  // Nulled entries sort to the front with depth -1 and are skipped below.
  const auto depthOf = [](const Element* e) { return e ? e->depth() : -1; };
  const auto shallowerFirst = [&](const Element* a, const Element* b) {
    return depthOf(a) < depthOf(b);
  };
  std::size_t index = 0;
  while (index < dirty_.size()) {
    // A rebuild may queue more elements, so the rest of the list is sorted again when needed. With
    // depths 1 and 3 queued, if rebuilding 1 adds a 2, the order becomes 1, 2, 3.
    if (dirtyNeedsSorting_) {
      std::stable_sort(dirty_.begin() + static_cast<std::ptrdiff_t>(index), dirty_.end(),
                       shallowerFirst);
      dirtyNeedsSorting_ = false;
    }
    Element* element = dirty_[index];
    ++index;
    if (!element) continue;
    // Cleared before the rebuild so that the element can be queued again from then on.
    element->inDirtyList_ = false;
    element->rebuild();
  }
  for (Element* element : dirty_) {
    if (element) element->inDirtyList_ = false;
  }
  dirty_.clear();
  dirtyNeedsSorting_ = false;
}

void BuildOwner::registerGlobalKey(const GlobalKey* key, Element* element) {
  globalKeys_[key] = element;
}

void BuildOwner::unregisterGlobalKey(const GlobalKey* key, Element* element) {
  auto it = globalKeys_.find(key);
  // If another element has registered the key since, its entry stays.
  if (it != globalKeys_.end() && it->second == element) globalKeys_.erase(it);
}

Element* BuildOwner::elementFor(const GlobalKey* key) const {
  auto it = globalKeys_.find(key);
  return it == globalKeys_.end() ? nullptr : it->second;
}

}  // namespace toolkit
