#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "toolkit/foundation/lifetime.h"
#include "toolkit/widgets/widget.h"

namespace toolkit {

class Element;
class InheritedElement;
class InheritedWidget;
class State;

// A widget's place in the tree, alive for as long as that place is. Elements
// own their children; a parent pointer leads up. Elements are also the "build
// context" handed to build functions. A BuildContext& is valid during the
// call it was handed to; work that uses the context later keeps a ContextRef
// (ref()) and asks it first. Main thread only.
class Element {
 public:
  explicit Element(WidgetRef widget);
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const Widget& widget() const { return *widget_; }
  const WidgetRef& widgetRef() const { return widget_; }
  Element* parent() const { return parent_; }
  int depth() const { return depth_; }
  bool mounted() const { return lifecycle_ == Lifecycle::active; }
  bool dirty() const { return dirty_; }

  // Alive from construction until the element leaves the tree.
  Lifetime lifetime() const { return lifetime_.lifetime(); }

  // --- Tree lifecycle (called by the parent) ---
  // Inserts the element under `parent` (null for a root) and builds it.
  virtual void mount(Element* parent);
  // Switches to a new widget of the same type and key, then rebuilds.
  virtual void update(WidgetRef newWidget);
  // Removes this element and its whole subtree: children first (deepest
  // first, last child first), then this element.
  void unmountTree();

  // Calls `visitor` for each child, in order.
  virtual void visitChildren(const std::function<void(Element&)>& visitor);

  // --- Rebuilding ---
  // Marks the element for a rebuild in the next frame. A mark made while the
  // element is building its own description is already satisfied and ignored.
  void markNeedsBuild();
  // Rebuilds now if dirty (the frame does this, parents before children).
  void rebuild();

  // --- Lookups ---
  // Each lookup throws std::logic_error on an element that has left the tree.
  // The nearest ancestor whose widget is exactly of type T, registering this
  // element as dependent on it: when that widget is replaced and says it
  // should notify, this element gets didChangeDependencies and rebuilds.
  template <typename T>
  const T* dependOnInheritedWidgetOfExactType() {
    return static_cast<const T*>(dependOnInheritedOfExactType(typeid(T)));
  }
  // The same without registering a dependency.
  template <typename T>
  const T* getInheritedWidgetOfExactType() const {
    InheritedElement* found = findInheritedOfExactType(typeid(T));
    return found ? static_cast<const T*>(&foundWidget(*found)) : nullptr;
  }
  // The nearest ancestor state of type S (dynamic type test), or null.
  template <typename S>
  S* findAncestorStateOfType() const {
    for (Element* e = parent_; e; e = e->parent_) {
      if (auto* state = dynamic_cast<S*>(e->stateOrNull())) return state;
    }
    return nullptr;
  }

  // Called when an inherited widget this element depends on changed.
  virtual void didChangeDependencies();

 protected:
  enum class Lifecycle { initial, active, defunct };

  // Builds or updates the children. Called by rebuild() while dirty; calls
  // markBuilt() once its own description is settled, before the children are
  // updated (the default does so at once).
  virtual void performRebuild() { markBuilt(); }
  // The element's own build is done: later marks schedule another rebuild.
  void markBuilt();
  // Releases what this element holds (its own part of unmounting; the
  // children are gone already).
  virtual void unmount();
  virtual State* stateOrNull() { return nullptr; }

  // Makes `slot` show `newWidget`: keeps the element when the widget is the
  // same object (nothing to do) or can update it, otherwise replaces it. A
  // null widget removes the child.
  void updateChild(std::unique_ptr<Element>& slot, const WidgetRef& newWidget);
  // The same for a list of children, keeping elements by key and position.
  void updateChildren(std::vector<std::unique_ptr<Element>>& children,
                      const std::vector<WidgetRef>& newWidgets);

  // Lets subclasses react to a child that moved, arrived or left (the native
  // layer keeps widget order in step with this).
  virtual void childrenChanged() {}

 private:
  friend class InheritedElement;
  friend class BuildOwner;

  const Widget* dependOnInheritedOfExactType(std::type_index type);
  InheritedElement* findInheritedOfExactType(std::type_index type) const;
  static const Widget& foundWidget(const InheritedElement& element);

  WidgetRef widget_;
  Element* parent_ = nullptr;
  int depth_ = 0;
  Lifecycle lifecycle_ = Lifecycle::initial;
  bool dirty_ = true;
  bool inDirtyList_ = false;
  // Between the start of rebuild() and markBuilt().
  bool buildingSelf_ = false;
  std::unordered_set<InheritedElement*> dependencies_;
  LifetimeOwner lifetime_;
};

using BuildContext = Element;

// A weak reference to a build context, for work that outlives the call it
// was handed to: get() gives the element while it is in the tree and null
// once it has left (also after it has been freed).
class ContextRef {
 public:
  ContextRef() = default;
  explicit ContextRef(Element& element) : element_(&element), lifetime_(element.lifetime()) {}
  Element* get() const { return lifetime_.isAlive() ? element_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  Element* element_ = nullptr;
  Lifetime lifetime_;
};

}  // namespace toolkit
