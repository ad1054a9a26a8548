#pragma once

#include <exception>
#include <type_traits>

#include "toolkit/foundation/lifetime.h"
#include "toolkit/foundation/pending.h"
#include "toolkit/foundation/task.h"
#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {

// Awaits `pending` on behalf of an object watched by `lifetime` and goes on
// only if that object is still alive when the result arrives: then it gives
// the value or rethrows the failure. If the object is gone by then, it raises
// TaskCancelled instead, so the awaiting task unwinds without running another
// line that could touch the object (its destructors still run; a catch-all
// handler in it must rethrow TaskCancelled untouched). A failure that arrives
// for a gone object is reported as an unhandled failure first, since nobody
// is left to receive it. The work behind `pending` is not stopped.
//
//   const Photo done = co_await whileAlive(lifetime(), runInWorker(job, params));
//
// Main thread only.
template <typename T>
requires PendingValue<T> Task<T> whileAlive(Lifetime lifetime, Pending<T> pending) {
  std::exception_ptr failure;
  if constexpr (std::is_void_v<T>) {
    try {
      co_await pending;
    } catch (...) {
      failure = std::current_exception();
    }
    if (!lifetime.isAlive()) {
      if (failure) reportUnhandledFailure(failure, "background result for a gone object");
      throw TaskCancelled();
    }
    if (failure) std::rethrow_exception(failure);
  } else {
    std::optional<T> value;
    try {
      value.emplace(co_await pending);
    } catch (...) {
      failure = std::current_exception();
    }
    if (!lifetime.isAlive()) {
      if (failure) reportUnhandledFailure(failure, "background result for a gone object");
      throw TaskCancelled();
    }
    if (failure) std::rethrow_exception(failure);
    co_return std::move(*value);
  }
}

}  // namespace toolkit
