/*
 * Rebuilds one part of the tree from two models through a single counter. didChangeDependencies
 * looks both models up and listens to them, ON_Change raises the counter for either one, and the
 * value cell carries it to the ValueListenableBuilder that calls the user's builder. Both
 * listeners are registered under the state's own address, and disposeUpdateHandler removes them
 * before each new lookup and at dispose.
 */
#pragma once

#include <functional>
#include <memory>

#include "app/state/read_context.h"
#include "toolkit/widgets/stateful_widget.h"
#include "toolkit/widgets/value_listenable_builder.h"
#include "toolkit/widgets/value_notifier.h"

// ZRConsumer over two models: re-runs `builder` when either notifies. Reads A
// before B. Main thread only.
template <typename A, typename B>
class ZRConsumer2 final : public toolkit::StatefulWidget {
 public:
  using BuilderFn = std::function<toolkit::WidgetRef(toolkit::BuildContext&, A& first, B& second,
                                                     const toolkit::WidgetRef& child)>;

  explicit ZRConsumer2(BuilderFn builder, toolkit::KeyRef key = nullptr)
      : StatefulWidget(std::move(key)), builder_(std::move(builder)) {}

  const BuilderFn& builder() const { return builder_; }
  std::unique_ptr<toolkit::State> createState() const override;

 private:
  BuilderFn builder_;
};

template <typename A, typename B>
class ZRConsumer2State final : public toolkit::StateOf<ZRConsumer2<A, B>> {
 public:
  // As ZRConsumer's: a missing provider raises here and is retried before
  // the next build; the counter runs on across subscriptions.
  void didChangeDependencies() override {
    disposeUpdateHandler();
    // Both lookups finish before either member is set: if the second throws, no model is held and
    // no listener is left behind.
    std::shared_ptr<A> first = ReadContext::readShared<A>(this->context());
    std::shared_ptr<B> second = ReadContext::readShared<B>(this->context());
    current1 = std::move(first);
    current2 = std::move(second);
    subscribe(current1.get());
    subscribe(current2.get());
    // Marks that a subscription was made; disposeUpdateHandler does nothing while the counter is
    // negative.
    if (counter < 0) counter = 0;
  }

  toolkit::WidgetRef build(toolkit::BuildContext&) override {
    return std::make_shared<toolkit::ValueListenableBuilder<int>>(
        &notifier,
        [this](toolkit::BuildContext& context, const int&, const toolkit::WidgetRef& child) {
          if (!current1) throw ProviderNotFoundException(toolkit::plainTypeName<A>());
          if (!current2) throw ProviderNotFoundException(toolkit::plainTypeName<B>());
          return this->widget().builder()(context, *current1, *current2, child);
        });
  }

  void dispose() override { disposeUpdateHandler(); }

  void ON_Change() {
    // The cell must get a new value to report a change: the first notification sets 1 over the
    // initial -1, the next sets 2.
    ++counter;
    updateNotifier(notifier, counter);
  }

  void disposeUpdateHandler() {
    if (counter < 0) return;
    // After a failed lookup both models are null here, and unsubscribe then does nothing.
    unsubscribe(current1.get());
    unsubscribe(current2.get());
    current1.reset();
    current2.reset();
  }

  static void updateNotifier(toolkit::ValueNotifier<int>& cell, int count) { cell.setValue(count); }

  std::shared_ptr<A> current1;
  std::shared_ptr<B> current2;
  int counter = -1;
  toolkit::ValueNotifier<int> notifier{-1};

 private:
  template <typename M>
  void subscribe(M* model) {
    // Null for a model that is not a ChangeNotifier: the builder still gets it, but it triggers no
    // rebuild.
    if (auto* notifier = detail::asChangeNotifier(model))
      notifier->addListener(this, [this] { ON_Change(); });
  }
  template <typename M>
  void unsubscribe(M* model) {
    if (auto* notifier = detail::asChangeNotifier(model)) notifier->removeListener(this);
  }
};

template <typename A, typename B>
std::unique_ptr<toolkit::State> ZRConsumer2<A, B>::createState() const {
  return std::make_unique<ZRConsumer2State<A, B>>();
}
