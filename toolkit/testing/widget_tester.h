#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/foundation/type_name.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/key.h"
#include "toolkit/widgets/root_element.h"
#include "toolkit/widgets/stateful_element.h"

namespace toolkit::testkit {

// Mounts a widget tree without a display and drives it the way the event loop
// would: pump() runs the queued microtasks, then one frame (rebuilding what is
// dirty), then the microtasks that frame queued. Finders walk the element tree.
// Main thread only; one tester at a time.
class WidgetTester {
 public:
  WidgetTester();
  ~WidgetTester();
  WidgetTester(const WidgetTester&) = delete;
  WidgetTester& operator=(const WidgetTester&) = delete;

  // Shows `widget` as the root (mounting, or updating the tree in place), then
  // pumps.
  void pumpWidget(WidgetRef widget);
  // Microtasks, one frame, microtasks.
  void pump();
  // Removes the whole tree (each state disposed, children first).
  void unmount();

  RootElement& root() { return *root_; }
  // Every mounted element, parents before children, in child order.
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
      throw std::runtime_error("expected one state " + plainTypeName<S>().toStdString() + ", found " +
                               std::to_string(found.size()));
    }
    return *found.front();
  }
  // The element whose widget carries a key equal to `key`, or null.
  Element* elementWithKey(const Key& key);

 private:
  static Element& only(const std::vector<Element*>& found, const std::string& what);

  std::unique_ptr<RootElement> root_;
};

}  // namespace toolkit::testkit
