#pragma once

#include "toolkit/qt/widget_view.h"
#include "toolkit/testing/element_finder.h"

namespace toolkit::testkit {

// Finds elements in the tree a view shows, for programs that show their own
// view (examples, screenshots) rather than a tester's. Main thread.
class ViewFinder final : public ElementFinder {
 public:
  explicit ViewFinder(WidgetView& view) : view_(view) {}

 protected:
  Element* treeRoot() override { return view_.rootElement(); }

 private:
  WidgetView& view_;
};

}  // namespace toolkit::testkit
