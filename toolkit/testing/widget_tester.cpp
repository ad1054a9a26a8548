/*
 * Drives an element tree through the shared Binding without a native window: showing a widget
 * mounts or updates the root and then pumps.
 */
#include "toolkit/testing/widget_tester.h"

#include "toolkit/foundation/binding.h"

namespace toolkit::testkit {

WidgetTester::WidgetTester() : root_(std::make_unique<RootElement>()) {}

WidgetTester::~WidgetTester() {
  unmount();
}

void WidgetTester::pumpWidget(WidgetRef widget) {
  // The root is gone after unmount(), so a new one makes the tester usable again.
  if (!root_) root_ = std::make_unique<RootElement>();
  root_->show(std::move(widget));
  pump();
}

void WidgetTester::pump() {
  Binding& binding = Binding::instance();
  binding.drainMicrotasks();
  binding.handleFrame();
  binding.drainMicrotasks();
}

void WidgetTester::unmount() {
  if (!root_) return;
  root_->clear();
  root_.reset();
  // Runs what the teardown queued, so it does not leak into the next test.
  Binding::instance().drainMicrotasks();
}

}  // namespace toolkit::testkit
