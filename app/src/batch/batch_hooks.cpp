#include "app/src/batch/batch_hooks.h"

#include <utility>

namespace {

template <typename... Args>
std::function<void(Args...)> both(std::function<void(Args...)> first,
                                  std::function<void(Args...)> second) {
  // With one side empty the other is returned unwrapped; with both empty the result is empty too,
  // so it can still be tested as unset.
  if (!first) return second;
  if (!second) return first;
  return [first = std::move(first), second = std::move(second)](Args... args) {
    // Arguments are passed on without moving, so the second callback sees them too. If the first
    // throws, the second is not called.
    first(args...);
    second(args...);
  };
}

}  // namespace

BatchHooks joined(BatchHooks first, BatchHooks second) {
  return {
      .onRunStarted = both(std::move(first.onRunStarted), std::move(second.onRunStarted)),
      .onRemaining = both(std::move(first.onRemaining), std::move(second.onRemaining)),
      .onToolMissing = both(std::move(first.onToolMissing), std::move(second.onToolMissing)),
      .onFetchingModel = both(std::move(first.onFetchingModel), std::move(second.onFetchingModel)),
      .onStartingTools = both(std::move(first.onStartingTools), std::move(second.onStartingTools)),
      .onStarted = both(std::move(first.onStarted), std::move(second.onStarted)),
      .onCollected = both(std::move(first.onCollected), std::move(second.onCollected)),
      .onRunEnded = both(std::move(first.onRunEnded), std::move(second.onRunEnded))};
}
