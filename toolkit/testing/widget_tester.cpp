#include "toolkit/testing/widget_tester.h"

#include "toolkit/foundation/binding.h"

namespace toolkit::testkit {

WidgetTester::WidgetTester() : root_(std::make_unique<RootElement>()) {}

WidgetTester::~WidgetTester() { unmount(); }

void WidgetTester::pumpWidget(WidgetRef widget) {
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
  Binding::instance().drainMicrotasks();
}

std::vector<Element*> WidgetTester::allElements() {
  std::vector<Element*> all;
  if (!root_) return all;
  std::function<void(Element&)> walk = [&](Element& element) {
    all.push_back(&element);
    element.visitChildren(walk);
  };
  root_->visitChildren(walk);
  return all;
}

Element* WidgetTester::elementWithKey(const Key& key) {
  for (Element* e : allElements()) {
    if (e->widget().key() && e->widget().key()->equals(key)) return e;
  }
  return nullptr;
}

Element& WidgetTester::only(const std::vector<Element*>& found, const std::string& what) {
  if (found.size() != 1) {
    throw std::runtime_error("expected one " + what + ", found " + std::to_string(found.size()));
  }
  return *found.front();
}

}  // namespace toolkit::testkit
