#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "toolkit/foundation/console.h"
#include "toolkit/foundation/unhandled_failure.h"
#include "toolkit/widgets/change_notifier.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/inherited_widget.h"
#include "toolkit/widgets/nested.h"
#include "toolkit/widgets/stateful_widget.h"

// Creates one model of type T, owns it, publishes it to its subtree under
// exactly T, and disposes it when it leaves the tree. Main thread only.
template <typename T>
class ZRProvider final : public toolkit::StatefulWidget, public toolkit::SingleChildWrapper {
 public:
  // Makes the model; given the provider's own position (which cannot see the
  // provider's own model, only those above it).
  using Create = std::function<std::shared_ptr<T>(toolkit::BuildContext&)>;

  explicit ZRProvider(Create create, toolkit::WidgetRef child = nullptr,
                      toolkit::KeyRef key = nullptr)
      : StatefulWidget(std::move(key)), create_(std::move(create)), child_(std::move(child)) {}

  const Create& create() const { return create_; }
  const toolkit::WidgetRef& child() const { return child_; }

  toolkit::WidgetRef withChild(toolkit::WidgetRef child) const override {
    return std::make_shared<ZRProvider<T>>(create_, std::move(child), key());
  }

  // The model of the nearest provider for exactly T above `context`, or null.
  // Either way `context` is registered as dependent on that provider.
  static std::shared_ptr<T> maybeOf(toolkit::BuildContext& context);

  std::unique_ptr<toolkit::State> createState() const override;

 private:
  Create create_;
  toolkit::WidgetRef child_;
};

namespace detail {

// The node a provider renders: publishes the model to the subtree. Dependents
// are told when a different model object is published.
template <typename T>
class ZRProviderScope final : public toolkit::InheritedWidget {
 public:
  ZRProviderScope(std::shared_ptr<T> value, toolkit::WidgetRef child)
      : InheritedWidget(std::move(child)), value_(std::move(value)) {}
  const std::shared_ptr<T>& value() const { return value_; }
  bool updateShouldNotify(const InheritedWidget& oldWidget) const override {
    return static_cast<const ZRProviderScope<T>&>(oldWidget).value_ != value_;
  }

 private:
  std::shared_ptr<T> value_;
};

template <typename T>
toolkit::ChangeNotifier* asChangeNotifier(T* value) {
  if constexpr (std::is_polymorphic_v<T>) {
    return dynamic_cast<toolkit::ChangeNotifier*>(value);
  } else {
    return nullptr;
  }
}

}  // namespace detail

template <typename T>
class ZRProviderState final : public toolkit::StateOf<ZRProvider<T>> {
 public:
  // A fresh model each time an inherited widget that `create` looked up
  // changes; the one before is dropped without being disposed.
  void didChangeDependencies() override { value = this->widget().create()(this->context()); }

  toolkit::WidgetRef build(toolkit::BuildContext&) override {
    return std::make_shared<detail::ZRProviderScope<T>>(value, this->widget().child());
  }

  // Disposes a change-notifying model once; a failing dispose is written out
  // and survived. A second call only writes "Already disposed".
  void dispose() override {
    if (disposed) {
      toolkit::writeLine(QStringLiteral("Already disposed"));
      return;
    }
    disposed = true;
    if (toolkit::ChangeNotifier* notifier = detail::asChangeNotifier(value.get())) {
      try {
        notifier->dispose();
      } catch (...) {
        toolkit::writeLine(
            QString::fromStdString(toolkit::describeFailure(std::current_exception())));
      }
    }
  }

  std::shared_ptr<T> value;
  bool disposed = false;
};

template <typename T>
std::unique_ptr<toolkit::State> ZRProvider<T>::createState() const {
  return std::make_unique<ZRProviderState<T>>();
}

template <typename T>
std::shared_ptr<T> ZRProvider<T>::maybeOf(toolkit::BuildContext& context) {
  const auto* scope = context.dependOnInheritedWidgetOfExactType<detail::ZRProviderScope<T>>();
  return scope ? scope->value() : nullptr;
}
