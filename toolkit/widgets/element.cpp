/*
 * Grows, updates and takes down the element tree. A rebuild yields new widgets, which updateChild
 * or updateChildren compares with the existing elements: a match is updated in place and rebuilds
 * in turn, the rest are unmounted or created. Marks made between frames go through BuildOwner,
 * while mount and update rebuild at once. Inherited lookups walk the parent pointers and record
 * the dependency on both sides, so unmount can undo it.
 */
#include "toolkit/widgets/element.h"

#include <stdexcept>

#include "toolkit/widgets/build_owner.h"
#include "toolkit/widgets/inherited_element.h"

namespace toolkit {

Element::Element(WidgetRef widget) : widget_(std::move(widget)) {}

Element::~Element() = default;

void Element::mount(Element* parent) {
  parent_ = parent;
  depth_ = parent ? parent->depth_ + 1 : 0;
  // Must come before rebuild(), which returns at once unless the element is active. The key is
  // registered before it too, so builds further down can already find this element.
  lifecycle_ = Lifecycle::active;
  if (auto* global = dynamic_cast<const GlobalKey*>(widget_->key().get())) {
    BuildOwner::instance().registerGlobalKey(global, this);
  }
  dirty_ = true;
  rebuild();
}

// The key registration needs no change here: updates follow canUpdate, which demands equal keys,
// and a GlobalKey equals only itself.
void Element::update(WidgetRef newWidget) {
  widget_ = std::move(newWidget);
  dirty_ = true;
  rebuild();
}

void Element::unmountTree() {
  // Children go first, the last one first, so that whatever a child borrowed
  // from an ancestor is given back before the ancestor goes.
  std::vector<Element*> children;
  visitChildren([&](Element& child) { children.push_back(&child); });
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->unmountTree();
  unmount();
}

void Element::unmount() {
  // Without this an inherited ancestor would later notify a freed element. The ancestor is still
  // there, because children unmount first.
  for (InheritedElement* dependency : dependencies_) dependency->removeDependent(this);
  dependencies_.clear();
  if (auto* global = dynamic_cast<const GlobalKey*>(widget_->key().get())) {
    BuildOwner::instance().unregisterGlobalKey(global, this);
  }
  BuildOwner::instance().forgetDirty(this);
  lifecycle_ = Lifecycle::defunct;
  // From here on a ContextRef to this element gives null.
  lifetime_.end();
}

void Element::visitChildren(const std::function<void(Element&)>&) {}

void Element::markNeedsBuild() {
  // A dirty element is either waiting for its rebuild or in it, so one more entry would add
  // nothing.
  if (lifecycle_ != Lifecycle::active || dirty_) return;
  dirty_ = true;
  BuildOwner::instance().scheduleBuildFor(this);
}

void Element::rebuild() {
  // An element that its parent already updated in this frame is no longer dirty, so its own turn
  // does nothing.
  if (lifecycle_ != Lifecycle::active || !dirty_) return;
  // The flag stays set while the element builds itself, so that a setState
  // from its own build is taken as already served instead of queueing the
  // element again and again within one frame.
  buildingSelf_ = true;
  performRebuild();
  markBuilt();
}

void Element::markBuilt() {
  // Makes the second call from rebuild() harmless. If performRebuild has already called this and a
  // child then marked the element dirty, clearing dirty_ again would lose that mark.
  if (!buildingSelf_) return;
  buildingSelf_ = false;
  dirty_ = false;
}

void Element::didChangeDependencies() {
  markNeedsBuild();
}

InheritedElement* Element::findInheritedOfExactType(std::type_index type) const {
  if (lifecycle_ == Lifecycle::defunct) {
    throw std::logic_error("a build context was used after its element left the tree");
  }
  // Starts at the parent, so an inherited element looking up its own type finds the next one
  // above. The typeid test ignores widgets of derived types.
  for (Element* e = parent_; e; e = e->parent_) {
    if (auto* inherited = dynamic_cast<InheritedElement*>(e)) {
      if (std::type_index(typeid(e->widget())) == type) return inherited;
    }
  }
  return nullptr;
}

const Widget& Element::foundWidget(const InheritedElement& element) {
  return element.widget();
}

const Widget* Element::dependOnInheritedOfExactType(std::type_index type) {
  InheritedElement* found = findInheritedOfExactType(type);
  if (!found) return nullptr;
  // Kept across rebuilds, even when a later build no longer asks for this widget; unmount() gives
  // it back.
  dependencies_.insert(found);
  found->addDependent(this);
  return &found->widget();
}

void Element::updateChild(std::unique_ptr<Element>& slot, const WidgetRef& newWidget) {
  if (!newWidget) {
    if (slot) {
      slot->unmountTree();
      slot.reset();
      childrenChanged();
    }
    return;
  }
  if (slot) {
    // The same widget object ends the update here, so the subtree below is not visited.
    if (slot->widget_ == newWidget) return;
    if (Widget::canUpdate(*slot->widget_, *newWidget)) {
      slot->update(newWidget);
      return;
    }
    // The old child leaves completely before the new one is created, so its keys and dependencies
    // are released first.
    slot->unmountTree();
    slot.reset();
  }
  slot = newWidget->createElement();
  slot->mount(this);
  childrenChanged();
}

// Entries of newWidgets must not be null. Example with keys: old a, b, c, d and new a, c, b, d.
// The top match stops at 1 and the bottom match at 3; the key search then moves c to slot 1 and b
// to slot 2, so nothing is unmounted, but changed is set because the order differs.
void Element::updateChildren(std::vector<std::unique_ptr<Element>>& children,
                             const std::vector<WidgetRef>& newWidgets) {
  std::vector<std::unique_ptr<Element>> old = std::move(children);
  children.clear();
  children.resize(newWidgets.size());
  bool changed = old.size() != newWidgets.size();

  // Match from the top, then from the bottom, while widgets can update in place.
  std::size_t top = 0;
  while (top < old.size() && top < newWidgets.size() &&
         Widget::canUpdate(old[top]->widget(), *newWidgets[top])) {
    children[top] = std::move(old[top]);
    ++top;
  }
  std::size_t oldBottom = old.size();
  std::size_t newBottom = newWidgets.size();
  while (oldBottom > top && newBottom > top &&
         Widget::canUpdate(old[oldBottom - 1]->widget(), *newWidgets[newBottom - 1])) {
    children[newBottom - 1] = std::move(old[oldBottom - 1]);
    --oldBottom;
    --newBottom;
  }

  // In the middle, keyed elements are found by key wherever they were; any
  // other old element there is removed.
  if (top < newBottom || top < oldBottom) changed = true;
  for (std::size_t n = top; n < newBottom; ++n) {
    const KeyRef& key = newWidgets[n]->key();
    // An unkeyed widget in the middle gets a new element, even if an old one of its type is there.
    if (!key) continue;
    for (std::size_t o = top; o < oldBottom; ++o) {
      // An empty old slot was claimed by an earlier widget, so the second of two equal keys gets a
      // new element.
      if (old[o] && keysEqual(old[o]->widget().key(), key) &&
          Widget::canUpdate(old[o]->widget(), *newWidgets[n])) {
        children[n] = std::move(old[o]);
        break;
      }
    }
  }
  // Leftovers go before the loop below mounts new elements, so a key is released before it is
  // registered again.
  for (std::size_t o = top; o < oldBottom; ++o) {
    if (old[o]) old[o]->unmountTree();
  }

  for (std::size_t n = 0; n < newWidgets.size(); ++n) {
    if (children[n]) {
      if (children[n]->widget_ != newWidgets[n]) children[n]->update(newWidgets[n]);
    } else {
      children[n] = newWidgets[n]->createElement();
      children[n]->mount(this);
    }
  }
  if (changed) childrenChanged();
}

}  // namespace toolkit
