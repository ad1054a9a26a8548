#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/testing/element_finder.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/key.h"
#include "toolkit/widgets/root_element.h"
#include "toolkit/widgets/stateful_element.h"

namespace toolkit::testkit {

// Mounts a widget tree without a display and drives it the way the event loop
// would: pump() runs the queued microtasks, then one frame (rebuilding what is
// dirty), then the microtasks that frame queued. Finders walk the element tree.
// Main thread only; one tester at a time.
class WidgetTester : public ElementFinder {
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

 protected:
  Element* treeRoot() override { return root_.get(); }

 private:
  std::unique_ptr<RootElement> root_;
};

}  // namespace toolkit::testkit
