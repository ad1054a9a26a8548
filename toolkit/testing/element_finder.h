#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/foundation/type_name.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/key.h"
#include "toolkit/widgets/stateful_element.h"

namespace toolkit::testkit {

// Finds elements and states in a mounted tree, for the testers. Main thread.
class ElementFinder {
 public:
  virtual ~ElementFinder() = default;

  // Every mounted element below the root, parents before children, in child
  // order.
  std::vector<Element*> allElements();

  template <typename W>
  std::vector<Element*> elementsOfType() {
    std::vector<Element*> found;
    for (Element* e : allElements()) {
      if (dynamic_cast<const W*>(&e->widget())) found.push_back(e);
    }
    return found;
  }
  // The one element whose widget is a W. Throws std::runtime_error otherwise.
  template <typename W>
  Element& elementOfType() {
    return only(elementsOfType<W>(), plainTypeName<W>().toStdString());
  }
  // The one mounted state of type S. Throws std::runtime_error otherwise.
  template <typename S>
  S& stateOfType() {
    std::vector<S*> found;
    for (Element* e : allElements()) {
      if (auto* stateful = dynamic_cast<StatefulElement*>(e)) {
        if (auto* state = dynamic_cast<S*>(&stateful->state())) found.push_back(state);
      }
    }
    if (found.size() != 1) {
      throw std::runtime_error("expected one state " + plainTypeName<S>().toStdString() +
                               ", found " + std::to_string(found.size()));
    }
    return *found.front();
  }
  // The first element below `from` (not `from` itself), depth first in child
  // order, whose widget is a W; null when there is none.
  template <typename W>
  static Element* firstBelow(Element& from) {
    Element* found = nullptr;
    from.visitChildren([&](Element& child) {
      if (found) return;
      found = dynamic_cast<const W*>(&child.widget()) ? &child : firstBelow<W>(child);
    });
    return found;
  }
  // The element whose widget carries a key equal to `key`, or null.
  Element* elementWithKey(const Key& key);

 protected:
  // The element above the tree to search (not itself reported), or null.
  virtual Element* treeRoot() = 0;

 private:
  static Element& only(const std::vector<Element*>& found, const std::string& what);
};

}  // namespace toolkit::testkit
