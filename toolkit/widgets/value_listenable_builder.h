/*
 * Ties a ValueNotifier to the element tree: the state registers a listener on the cell, a
 * notification calls setState, and build then passes the cell's current value to the builder.
 * Setting an equal value notifies nobody, so it causes no rebuild.
 */
#pragma once

#include <functional>

#include "toolkit/widgets/element.h"
#include "toolkit/widgets/stateful_widget.h"
#include "toolkit/widgets/value_notifier.h"

namespace toolkit {

// Re-runs `builder` whenever `valueListenable` notifies. The cell is borrowed:
// its owner keeps it alive for as long as this widget is mounted.
template <typename T>
class ValueListenableBuilder final : public StatefulWidget {
 public:
  using Builder = std::function<WidgetRef(BuildContext&, const T&, const WidgetRef& child)>;

  ValueListenableBuilder(ValueNotifier<T>* valueListenable, Builder builder,
                         WidgetRef child = nullptr, KeyRef key = nullptr)
      : StatefulWidget(std::move(key)),
        valueListenable_(valueListenable),
        builder_(std::move(builder)),
        child_(std::move(child)) {}

  ValueNotifier<T>* valueListenable() const { return valueListenable_; }
  const Builder& builder() const { return builder_; }
  const WidgetRef& child() const { return child_; }

  std::unique_ptr<State> createState() const override;

 private:
  ValueNotifier<T>* valueListenable_;
  Builder builder_;
  // Passed to the builder as is on each run, so a subtree that ignores the value can be created
  // once and reused.
  WidgetRef child_;
};

namespace detail {

template <typename T>
class ValueListenableBuilderState final : public StateOf<ValueListenableBuilder<T>> {
 public:
  void initState() override { subscribe(); }
  void didUpdateWidget(const Widget& oldWidget) override {
    const auto& old = static_cast<const ValueListenableBuilder<T>&>(oldWidget);
    // Compares cell addresses, not values: a new widget on the same cell keeps its registration,
    // while a switch from cell A to B leaves A and joins B. A must still be alive here.
    if (old.valueListenable() != this->widget().valueListenable()) {
      old.valueListenable()->removeListener(this);
      subscribe();
    }
  }
  // The listener captures a raw this, so it has to be gone before the state is destroyed.
  void dispose() override { this->widget().valueListenable()->removeListener(this); }
  WidgetRef build(BuildContext& context) override {
    const auto& w = this->widget();
    // The value is read at build time, so after 1, 2, 3 are set before a build, only 3 is shown.
    return w.builder()(context, w.valueListenable()->value(), w.child());
  }

 private:
  void subscribe() {
    this->widget().valueListenable()->addListener(this, [this] { this->setState(); });
  }
};

}  // namespace detail

// Defined below the state class because the body needs that name declared first.
template <typename T>
std::unique_ptr<State> ValueListenableBuilder<T>::createState() const {
  return std::make_unique<detail::ValueListenableBuilderState<T>>();
}

}  // namespace toolkit
