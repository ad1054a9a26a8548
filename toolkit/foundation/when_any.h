#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

#include "toolkit/foundation/pending.h"

namespace toolkit {

// A result that completes with the value or the failure of whichever of
// `inputs` completes first; the inputs that complete later are ignored. If
// some have completed already, the first of those in list order wins at once.
// The inputs themselves are left as they are: each can still be awaited.
// Throws std::invalid_argument at once for an empty list, which would
// otherwise never complete. Main thread only.
template <typename T>
requires PendingValue<T> Pending<T> whenAny(const std::vector<Pending<T>>& inputs) {
  if (inputs.empty()) throw std::invalid_argument("whenAny needs at least one pending result");
  // Shared by the inputs' listeners; once none of them is left, the completer
  // goes too. Every input completes, so the first one always gets here.
  auto first = std::make_shared<Completer<T>>();
  Pending<T> result = first->pending();
  for (const Pending<T>& input : inputs) {
    if (first->isCompleted()) break;
    input.onComplete([first](const Pending<T>& done) {
      if (!first->isCompleted()) first->completeFrom(done);
    });
  }
  return result;
}

// The position in `inputs` of the first of them to complete, whether with a
// value or a failure; if some have completed already, the first of those in
// list order. It never fails: await inputs[index] for the outcome, which
// tells a failed input apart without scanning the others. Throws
// std::invalid_argument at once for an empty list. Main thread only.
template <typename T>
requires PendingValue<T> Pending<std::size_t> whenAnyIndex(const std::vector<Pending<T>>& inputs) {
  if (inputs.empty()) throw std::invalid_argument("whenAnyIndex needs at least one pending result");
  auto first = std::make_shared<Completer<std::size_t>>();
  Pending<std::size_t> result = first->pending();
  for (std::size_t index = 0; index < inputs.size(); ++index) {
    if (first->isCompleted()) break;
    inputs[index].onComplete([first, index](const Pending<T>&) {
      if (!first->isCompleted()) first->complete(index);
    });
  }
  return result;
}

}  // namespace toolkit
