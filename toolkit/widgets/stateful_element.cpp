/*
 * Ties a State to its element. Mount and update only record what happened; build() then runs the
 * hooks that are due before asking the state for its widget, so a throwing hook ends up in the
 * error handling of ComponentElement.
 */
#include "toolkit/widgets/stateful_element.h"

#include <stdexcept>

#include "toolkit/foundation/main_thread.h"
#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {

std::unique_ptr<Element> StatefulWidget::createElement() const {
  return std::make_unique<StatefulElement>(self());
}

void State::setState(const std::function<void()>& change) {
  requireMainThread("State::setState");
  if (!element_) throw std::logic_error("setState() called on a state that is not mounted");
  // A change that throws leaves the element unmarked, so no rebuild follows.
  if (change) change();
  element_->markNeedsBuild();
}

Element& State::context() const {
  if (!element_) throw std::logic_error("context of a state that is not mounted");
  return *element_;
}

StatefulElement::StatefulElement(WidgetRef widget)
    : ComponentElement(widget), state_(static_cast<const StatefulWidget&>(*widget).createState()) {
  state_->widget_ = std::move(widget);
}

StatefulElement::~StatefulElement() = default;

void StatefulElement::mount(Element* parent) {
  // Set before mounting, since mounting builds at once and initState may already use context().
  state_->element_ = this;
  ComponentElement::mount(parent);
}

void StatefulElement::update(WidgetRef newWidget) {
  replacedWidget_ = state_->widget_;
  // The state sees the new widget before any hook runs; the old one is kept aside for
  // didUpdateWidget.
  state_->widget_ = newWidget;
  ComponentElement::update(std::move(newWidget));
}

void StatefulElement::didChangeDependencies() {
  dependenciesChanged_ = true;
  ComponentElement::didChangeDependencies();
}

WidgetRef StatefulElement::build() {
  // Each flag is cleared only once its hook has returned: a hook that threw
  // runs again before the next build instead of leaving the state half made.
  if (initPending_) {
    state_->initState();
    initPending_ = false;
    // Makes the first build call didChangeDependencies right after initState.
    dependenciesChanged_ = true;
  }
  if (dependenciesChanged_) {
    state_->didChangeDependencies();
    dependenciesChanged_ = false;
  }
  if (replacedWidget_) {
    const WidgetRef old = std::move(replacedWidget_);
    replacedWidget_.reset();
    state_->didUpdateWidget(*old);
  }
  return state_->build(*this);
}

void StatefulElement::unmount() {
  // A failing dispose is reported, not passed on, so that the rest of the teardown still runs.
  try {
    state_->dispose();
  } catch (...) {
    reportUnhandledFailure(std::current_exception(), "dispose");
  }
  // Cleared after dispose, which can still use context(); from here on setState throws.
  state_->element_ = nullptr;
  state_->lifetime_.end();
  ComponentElement::unmount();
}

}  // namespace toolkit
