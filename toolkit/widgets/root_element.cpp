/*
 * Anchors a widget tree at depth 0 and feeds it the content handed to show().
 */
#include "toolkit/widgets/root_element.h"

#include "toolkit/widgets/stateless_widget.h"

namespace toolkit {
namespace {

// The widget of the root element itself; it builds nothing on its own.
class RootWidget final : public Widget {
 public:
  // Not used to make the root, which is constructed directly with this widget.
  std::unique_ptr<Element> createElement() const override { return nullptr; }
};

}  // namespace

RootElement::RootElement() : Element(std::make_shared<RootWidget>()) {}

RootElement::~RootElement() {
  clear();
}

void RootElement::show(WidgetRef widget) {
  // Stored first, because mount() reads it through performRebuild().
  content_ = std::move(widget);
  if (!mounted()) {
    mount(nullptr);
  } else {
    updateChild(child_, content_);
  }
}

void RootElement::clear() {
  if (!mounted()) return;
  unmountTree();
  // The child is freed only after its whole subtree has unmounted.
  child_.reset();
}

void RootElement::visitChildren(const std::function<void(Element&)>& visitor) {
  if (child_) visitor(*child_);
}

void RootElement::performRebuild() {
  updateChild(child_, content_);
}

}  // namespace toolkit
