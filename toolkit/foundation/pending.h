#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/main_thread.h"
#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {

// The failure a pending result gets when its completer is destroyed without
// having completed it, so that nobody waits on it for ever.
class AbandonedPendingError : public std::logic_error {
 public:
  AbandonedPendingError() : std::logic_error("pending result abandoned without a value") {}
};

template <typename T>
concept PendingValue = std::is_void_v<T> ||(std::copy_constructible<T>&& std::is_object_v<T>);

template <typename T>
requires PendingValue<T>
class Pending;
template <typename T>
requires PendingValue<T>
class Completer;

namespace detail {

// Stands in for the value of a Pending<void> so that one state type serves both.
struct Nothing {};

template <typename T>
using PendingSlot = std::conditional_t<std::is_void_v<T>, Nothing, T>;

template <typename T>
struct PendingState {
  PendingState() = default;
  PendingState(const PendingState&) = delete;
  PendingState& operator=(const PendingState&) = delete;
  // A failure that must not go unnoticed (a background worker's) and that no
  // one received is reported when the last handle on it goes.
  ~PendingState() {
    if (reportIfUnobserved && failure && !failureObserved) {
      reportUnhandledFailure(failure, "unawaited background result");
    }
  }

  bool completed = false;
  std::optional<PendingSlot<T>> value;
  std::exception_ptr failure;
  std::vector<std::function<void(const Pending<T>&)>> listeners;
  // Set by whoever makes the result when its failure must be reported if
  // nobody receives it.
  bool reportIfUnobserved = false;
  // Someone received the failure: an awaiter, value() or failure().
  bool failureObserved = false;
};

}  // namespace detail

// A result that completes once, on the main thread, with a value or a
// failure. The handle is cheap to copy; copies share one result. It can be
// awaited from a Task any number of times and by several tasks at once: each
// awaiter gets its own copy of the value, or the failure rethrown. Awaiting a
// result that has completed already goes on at once.
//
// Completion calls the onComplete listeners synchronously, inside the call
// that completed the result; awaiting tasks are resumed through the microtask
// queue, in the order they started waiting, once the completing code has
// returned. So a result completed in the middle of a build or of a listener
// round never re-enters it.
//
// A failure that nobody receives is not reported, since a pending result may
// be dropped on purpose - except a background worker's (see runInWorker),
// which is reported when its last handle goes unless someone awaited it or
// read failure() or value().
//
// Main thread only, like everything that touches the shared state: awaiting,
// onComplete and completing check their thread in every build.
template <typename T = void>
requires PendingValue<T>
class Pending {
 public:
  using Value = detail::PendingSlot<T>;

  // A result that has completed already.
  static Pending withValue(Value value) requires(!std::is_void_v<T>) {
    Pending pending(std::make_shared<detail::PendingState<T>>());
    pending.state_->completed = true;
    pending.state_->value.emplace(std::move(value));
    return pending;
  }
  static Pending withValue() requires std::is_void_v<T> {
    Pending pending(std::make_shared<detail::PendingState<T>>());
    pending.state_->completed = true;
    pending.state_->value.emplace();
    return pending;
  }
  // A result that has failed already. Throws std::invalid_argument for a null failure.
  static Pending withFailure(std::exception_ptr failure) {
    if (!failure) throw std::invalid_argument("a pending result cannot fail without a failure");
    Pending pending(std::make_shared<detail::PendingState<T>>());
    pending.state_->completed = true;
    pending.state_->failure = std::move(failure);
    return pending;
  }

  bool isCompleted() const { return state_->completed; }
  bool hasFailed() const { return state_->failure != nullptr; }
  // The failure, or null while pending or after success. Counts as receiving it.
  std::exception_ptr failure() const {
    if (state_->failure) state_->failureObserved = true;
    return state_->failure;
  }
  // The value of a completed result. Rethrows the failure of a failed one and
  // throws std::logic_error while the result is still pending.
  const Value& value() const requires(!std::is_void_v<T>) {
    requireCompleted();
    if (state_->failure) {
      state_->failureObserved = true;
      std::rethrow_exception(state_->failure);
    }
    return *state_->value;
  }

  // Calls `listener` with this result once it has completed, or at once if it
  // has. A listener that throws is reported as an unhandled failure; the other
  // listeners still run.
  void onComplete(std::function<void(const Pending&)> listener) const {
    requireMainThread("Pending::onComplete");
    if (state_->completed) {
      invoke(listener, *this);
      return;
    }
    state_->listeners.push_back(std::move(listener));
  }

  // co_await gives a copy of the value or rethrows the failure.
  auto operator co_await() const noexcept {
    struct Awaiter {
      Pending pending;
      bool await_ready() const noexcept { return pending.isCompleted(); }
      void await_suspend(std::coroutine_handle<> awaiting) const {
        requireMainThread("co_await Pending");
        pending.state_->listeners.push_back([awaiting](const Pending&) {
          Binding::instance().postMicrotask([awaiting] { awaiting.resume(); });
        });
      }
      T await_resume() const {
        if (pending.state_->failure) {
          pending.state_->failureObserved = true;
          std::rethrow_exception(pending.state_->failure);
        }
        if constexpr (!std::is_void_v<T>) return *pending.state_->value;
      }
    };
    return Awaiter{*this};
  }

 private:
  template <typename U>
  requires PendingValue<U>
  friend class Completer;

  explicit Pending(std::shared_ptr<detail::PendingState<T>> state) : state_(std::move(state)) {}

  void requireCompleted() const {
    if (!state_->completed) throw std::logic_error("the pending result has not completed yet");
  }

  static void invoke(const std::function<void(const Pending&)>& listener, const Pending& pending) {
    try {
      listener(pending);
    } catch (...) {
      reportUnhandledFailure(std::current_exception(), "pending result listener");
    }
  }

  // Runs the listeners of a state that has just completed. The handle keeps
  // the state alive while they run, whatever they drop.
  void settle() const {
    auto listeners = std::move(state_->listeners);
    state_->listeners.clear();
    for (const auto& listener : listeners) invoke(listener, *this);
  }

  std::shared_ptr<detail::PendingState<T>> state_;
};

// The writing side of a Pending: completes it once with a value or a failure.
// Move-only. Destroying a completer that has not completed its result fails
// the result with AbandonedPendingError, so that no awaiter is left hanging.
// Main thread only.
template <typename T = void>
requires PendingValue<T>
class Completer {
 public:
  using Value = detail::PendingSlot<T>;

  Completer() : state_(std::make_shared<detail::PendingState<T>>()) {}
  Completer(Completer&& other) noexcept = default;
  Completer& operator=(Completer&& other) noexcept {
    if (this != &other) {
      abandon();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  ~Completer() { abandon(); }

  // The result this completer completes; every call shares the same one.
  Pending<T> pending() const { return Pending<T>(state_); }
  bool isCompleted() const { return state_ && state_->completed; }

  // From now on a failure of this result is reported as an unhandled failure
  // if nobody receives it (see Pending).
  void reportIfUnobserved() {
    if (state_) state_->reportIfUnobserved = true;
  }

  // Each of these throws std::logic_error if the result has completed already.
  void complete(Value value) requires(!std::is_void_v<T>) { settle(std::move(value), nullptr); }
  void complete() requires std::is_void_v<T> { settle(Value{}, nullptr); }
  // Throws std::invalid_argument for a null failure.
  void fail(std::exception_ptr failure) {
    if (!failure) throw std::invalid_argument("a pending result cannot fail without a failure");
    settle(std::nullopt, std::move(failure));
  }
  // Completes with the value or the failure of `other`, which has completed.
  // Reading `other`'s failure here counts as receiving it: from then on this
  // result's owner answers for it.
  void completeFrom(const Pending<T>& other) {
    other.requireCompleted();
    if (other.hasFailed()) {
      fail(other.failure());
    } else if constexpr (std::is_void_v<T>) {
      complete();
    } else {
      complete(*other.state_->value);
    }
  }

 private:
  void settle(std::optional<Value> value, std::exception_ptr failure) {
    requireMainThread("Completer::complete/fail");
    if (!state_) throw std::logic_error("the completer was moved from");
    if (state_->completed) throw std::logic_error("the pending result has completed already");
    state_->completed = true;
    state_->value = std::move(value);
    state_->failure = std::move(failure);
    pending().settle();
  }

  void abandon() noexcept {
    if (!state_ || state_->completed) return;
    try {
      settle(std::nullopt, std::make_exception_ptr(AbandonedPendingError()));
    } catch (...) {
      reportUnhandledFailure(std::current_exception(), "abandoned pending result");
    }
  }

  std::shared_ptr<detail::PendingState<T>> state_;
};

}  // namespace toolkit
