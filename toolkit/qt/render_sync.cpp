#include "toolkit/qt/render_sync.h"

#include <algorithm>

#include "toolkit/foundation/binding.h"
#include "toolkit/qt/render_element.h"
#include "toolkit/widgets/build_owner.h"

namespace toolkit {

RenderSync& RenderSync::instance() {
  static RenderSync sync;
  return sync;
}

RenderSync::RenderSync() {
  // After the build step, which registered itself first.
  BuildOwner::instance();
  Binding::instance().addPersistentFrameCallback([this](qint64) { flush(); });
}

void RenderSync::schedule(RenderElement* element) {
  pending_.push_back(element);
  Binding::instance().scheduleFrame();
}

void RenderSync::forget(RenderElement* element) {
  std::replace(pending_.begin(), pending_.end(), element, static_cast<RenderElement*>(nullptr));
}

void RenderSync::flush() {
  // Placing children can mount nothing, so one pass is enough; parents first
  // keeps a newly placed subtree from being shown before it has a parent.
  std::vector<RenderElement*> pending;
  pending.swap(pending_);
  std::stable_sort(pending.begin(), pending.end(), [](RenderElement* a, RenderElement* b) {
    return (a ? a->depth() : -1) < (b ? b->depth() : -1);
  });
  for (RenderElement* element : pending) {
    if (element && element->mounted()) element->syncChildren();
  }
}

}  // namespace toolkit
