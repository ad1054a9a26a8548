#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {

// Ends a task early on purpose: the object its rest would work on is gone.
// Raised by whileAlive(); a task that ends with it is never reported as an
// unhandled failure. Whoever awaits such a task still receives it.
class TaskCancelled : public std::runtime_error {
 public:
  TaskCancelled() : std::runtime_error("task cancelled: what it worked on is gone") {}
};

template <typename T>
concept TaskValue = std::is_void_v<T> ||(std::move_constructible<T>&& std::is_object_v<T>);

template <typename T>
requires TaskValue<T>
class Task;

namespace detail {

// What every task frame keeps besides its value. Main thread only.
struct TaskPromiseBase {
  // The coroutine awaiting this task, resumed when it ends.
  std::coroutine_handle<> continuation;
  std::exception_ptr failure;
  // The Task handle is gone: the frame runs on and frees itself when done.
  bool detached = false;
  // Someone received the failure, so it is not reported.
  bool failureObserved = false;

  // Eager: the body runs inside the call that created the task.
  std::suspend_never initial_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { failure = std::current_exception(); }

  void reportUnobservedFailure() noexcept {
    if (failure && !failureObserved) {
      failureObserved = true;
      if (!isCancellation(failure)) reportUnhandledFailure(failure, "task");
    }
  }

  static bool isCancellation(const std::exception_ptr& failure) noexcept {
    try {
      std::rethrow_exception(failure);
    } catch (const TaskCancelled&) {
      return true;
    } catch (...) {
      return false;
    }
  }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> frame) const noexcept {
      TaskPromiseBase& promise = frame.promise();
      if (promise.continuation) return promise.continuation;
      if (promise.detached) {
        promise.reportUnobservedFailure();
        frame.destroy();
      }
      return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() const noexcept { return {}; }
};

template <typename T>
struct TaskPromise : TaskPromiseBase {
  std::optional<T> value;

  Task<T> get_return_object() noexcept;
  void return_value(T result) { value.emplace(std::move(result)); }
  T takeValue() { return std::move(*value); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void takeValue() noexcept {}
};

}  // namespace detail

// A coroutine that runs on the main thread's event loop.
//
// It starts eagerly: the body runs inside the call that created the task up
// to its first suspension. `co_await std::move(task)` (or of a call that
// returns a task) gives its value or rethrows its failure; a task is awaited
// at most once, and awaiting takes it over.
//
// Destroying a task that has not finished does not stop it: the frame runs on
// and frees itself when done, since whatever it waits for will resume it. A
// failure that nobody receives - the task was dropped, or it failed and was
// destroyed without being awaited - is reported once with
// reportUnhandledFailure, and the program goes on. Use unawaited() to start
// work on purpose without waiting for it.
//
// Move-only. Main thread only.
template <typename T = void>
requires TaskValue<T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      release();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  ~Task() { release(); }

  // True once the body has returned or failed. False for a moved-from task.
  bool isDone() const noexcept { return frame_ && frame_.done(); }

  auto operator co_await() && noexcept {
    struct Awaiter {
      Task task;
      bool await_ready() const noexcept { return task.frame_.done(); }
      void await_suspend(std::coroutine_handle<> awaiting) const noexcept {
        task.frame_.promise().continuation = awaiting;
      }
      T await_resume() {
        promise_type& promise = task.frame_.promise();
        if (promise.failure) {
          promise.failureObserved = true;
          std::rethrow_exception(promise.failure);
        }
        return promise.takeValue();
      }
    };
    return Awaiter{std::move(*this)};
  }
  // A task is awaited once; write co_await std::move(task).
  void operator co_await() & = delete;

 private:
  friend promise_type;
  explicit Task(std::coroutine_handle<promise_type> frame) noexcept : frame_(frame) {}

  void release() noexcept {
    if (!frame_) return;
    auto frame = std::exchange(frame_, {});
    if (frame.done()) {
      frame.promise().reportUnobservedFailure();
      frame.destroy();
    } else {
      frame.promise().detached = true;
    }
  }

  std::coroutine_handle<promise_type> frame_;
};

namespace detail {

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace detail

// Lets a started task run to its end without anyone waiting for it. The task
// frees itself when done; its failure, if any, is reported as an unhandled
// failure. Main thread only.
template <typename T>
void unawaited(Task<T>&& task) {
  Task<T> dropped(std::move(task));
}

namespace detail {

template <typename R>
struct IsTask : std::false_type {};
template <typename T>
struct IsTask<Task<T>> : std::true_type {};

// The callable is a parameter, so it lives in this frame until the task it
// started has ended.
template <typename Fn>
Task<void> runKeepingAlive(Fn fn) {
  co_await fn();
}

}  // namespace detail

// Starts the task that `fn` returns and lets it run to its end without anyone
// waiting for it, keeping `fn` (and whatever it captured) alive for as long
// as the task runs. This is the way to start a capturing lambda coroutine:
// a lambda's captures live in the closure, not in the coroutine frame, so a
// closure dropped while its task waits would leave the task reading freed
// memory. A failure is reported as an unhandled failure. Main thread only.
template <typename Fn>
requires std::invocable<Fn&> && detail::IsTask<std::invoke_result_t<Fn&>>::value void startTask(
    Fn fn) {
  unawaited(detail::runKeepingAlive(std::move(fn)));
}

}  // namespace toolkit
