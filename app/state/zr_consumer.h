#pragma once

#include <functional>
#include <memory>

#include "app/state/read_context.h"
#include "toolkit/widgets/stateful_widget.h"
#include "toolkit/widgets/value_listenable_builder.h"
#include "toolkit/widgets/value_notifier.h"

// Looks up the model published under T, subscribes to its notifications, and
// re-runs `builder` (only that part of the tree) each time it notifies. Never
// owns or disposes the model. Main thread only.
template <typename T>
class ZRConsumer final : public toolkit::StatefulWidget {
 public:
  using BuilderFn = std::function<toolkit::WidgetRef(toolkit::BuildContext&, T& model,
                                                     const toolkit::WidgetRef& child)>;

  explicit ZRConsumer(BuilderFn builder, toolkit::KeyRef key = nullptr)
      : StatefulWidget(std::move(key)), builder_(std::move(builder)) {}

  const BuilderFn& builder() const { return builder_; }
  std::unique_ptr<toolkit::State> createState() const override;

 private:
  BuilderFn builder_;
};

template <typename T>
class ZRConsumerState final : public toolkit::StateOf<ZRConsumer<T>> {
 public:
  // (Re)subscribes: drops the listener on the model looked up before, reads
  // the model again and listens to it. A missing provider raises here, and
  // the toolkit calls this again before the next build. The counter runs on
  // across subscriptions, so the value cell sees every later change as one.
  void didChangeDependencies() override {
    disposeUpdateHandler();
    current = ReadContext::readShared<T>(this->context());
    if (auto* notifier = detail::asChangeNotifier(current.get())) {
      notifier->addListener(this, [this] { ON_Change(); });
    }
    if (counter < 0) counter = 0;
  }

  toolkit::WidgetRef build(toolkit::BuildContext&) override {
    return std::make_shared<toolkit::ValueListenableBuilder<int>>(
        &notifier,
        [this](toolkit::BuildContext& context, const int&, const toolkit::WidgetRef& child) {
          // Only reachable without a model if the subscription failed; fail
          // like any other build instead of dereferencing nothing.
          if (!current) throw ProviderNotFoundException(toolkit::plainTypeName<T>());
          return this->widget().builder()(context, *current, child);
        });
  }

  void dispose() override { disposeUpdateHandler(); }

  // The listener given to the model: counts the change and publishes it.
  void ON_Change() {
    ++counter;
    updateNotifier(notifier, counter);
  }

  void disposeUpdateHandler() {
    if (counter < 0 || !current) return;
    if (auto* notifier = detail::asChangeNotifier(current.get())) notifier->removeListener(this);
    current.reset();
  }

  static void updateNotifier(toolkit::ValueNotifier<int>& cell, int count) { cell.setValue(count); }

  std::shared_ptr<T> current;
  int counter = -1;
  toolkit::ValueNotifier<int> notifier{-1};
};

template <typename T>
std::unique_ptr<toolkit::State> ZRConsumer<T>::createState() const {
  return std::make_unique<ZRConsumerState<T>>();
}
