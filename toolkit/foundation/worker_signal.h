#pragma once

#include <QtGlobal>
#include <functional>

#include "toolkit/foundation/pending.h"

namespace toolkit {

// A sign that a background worker gives the main thread while its job still
// runs: that a first part of the job is over, say, so that the main thread
// may start the next. The main thread makes the signal and waits on
// `given()`; the worker holds `giver()` and calls it from its own thread.
//
// The first call of a giver counts; later ones are dropped. `given()`
// completes on the main thread, through its event loop, never inside the
// giver's call. A giver called after its signal has gone does nothing. A
// signal that goes without being given leaves `given()` failed with
// AbandonedPendingError, which is not reported.
//
// Main thread only, except the giver, which may be copied and called on any
// thread.
class WorkerSignal {
 public:
  WorkerSignal();
  ~WorkerSignal();
  WorkerSignal(WorkerSignal&& other) noexcept;
  WorkerSignal& operator=(WorkerSignal&& other) noexcept;
  WorkerSignal(const WorkerSignal&) = delete;
  WorkerSignal& operator=(const WorkerSignal&) = delete;

  Pending<void> given() const { return given_; }
  std::function<void()> giver() const;

 private:
  void forget();

  // 0 once moved from.
  quint64 id_;
  Pending<void> given_;
};

}  // namespace toolkit
