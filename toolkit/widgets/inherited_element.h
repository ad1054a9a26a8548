/*
 * Passes its widget's child through unchanged and remembers which elements below looked it up.
 */
#pragma once

#include <unordered_set>
#include <vector>

#include "toolkit/widgets/component_element.h"
#include "toolkit/widgets/inherited_widget.h"

namespace toolkit {

class InheritedElement final : public ComponentElement {
 public:
  using ComponentElement::ComponentElement;

  void update(WidgetRef newWidget) override;

  void addDependent(Element* dependent) { dependents_.insert(dependent); }
  void removeDependent(Element* dependent) { dependents_.erase(dependent); }
  std::size_t dependentCount() const { return dependents_.size(); }

 protected:
  // If the new widget holds the same child object, updateChild stops there and only marked
  // dependents rebuild.
  WidgetRef build() override { return static_cast<const InheritedWidget&>(widget()).child(); }

 private:
  // Borrowed pointers; each element removes itself in its unmount().
  std::unordered_set<Element*> dependents_;
};

}  // namespace toolkit
