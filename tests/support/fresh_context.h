#pragma once

#include <exception>
#include <optional>
#include <thread>
#include <type_traits>

namespace testsupport {

// Runs `body` on a thread of its own and waits for it, so that it meets fresh
// per-context (thread_local) instances, as a background worker does. A failure
// inside `body` is rethrown here.
template <typename Body>
auto inFreshContext(Body&& body) -> decltype(body()) {
  using Result = decltype(body());
  std::exception_ptr failure;
  if constexpr (std::is_void_v<Result>) {
    std::thread([&] {
      try {
        body();
      } catch (...) {
        failure = std::current_exception();
      }
    }).join();
    if (failure) std::rethrow_exception(failure);
  } else {
    std::optional<Result> result;
    std::thread([&] {
      try {
        result.emplace(body());
      } catch (...) {
        failure = std::current_exception();
      }
    }).join();
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
  }
}

}  // namespace testsupport
