/*
 * Runs the main thread's deferred work: microtasks, which are drained on request, and frames,
 * which a single-shot timer starts. A frame runs transient, persistent and post-frame callbacks in
 * that order, and each failure is reported without stopping the rest. Frame requests made
 * meanwhile only set a flag, which is turned into a timer start at the end.
 */
#include "toolkit/foundation/binding.h"

#include "toolkit/foundation/main_thread.h"
#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {

Binding& Binding::instance() {
  requireMainThread("Binding::instance");
  static Binding binding;
  return binding;
}

Binding::Binding() {
  clock_.start();
  frameTimer_.setSingleShot(true);
  QObject::connect(&frameTimer_, &QTimer::timeout, [this] { handleFrame(); });
}

void Binding::postMicrotask(std::function<void()> task) {
  requireMainThread("Binding::postMicrotask");
  microtasks_.push_back(std::move(task));
}

void Binding::drainMicrotasks() {
  requireMainThread("Binding::drainMicrotasks");
  while (!microtasks_.empty()) {
    // Moved out and removed before the call, so the task may post more or drain again without
    // meeting itself. Tasks it posts run in this same drain.
    std::function<void()> task = std::move(microtasks_.front());
    microtasks_.pop_front();
    try {
      task();
    } catch (...) {
      reportUnhandledFailure(std::current_exception(), "microtask");
    }
  }
}

Binding::FrameCallbackId Binding::addPersistentFrameCallback(FrameCallback callback) {
  const FrameCallbackId id = ++lastCallbackId_;
  persistent_.push_back({id, std::make_shared<FrameCallback>(std::move(callback))});
  return id;
}

void Binding::removePersistentFrameCallback(FrameCallbackId id) {
  for (PersistentCallback& entry : persistent_) {
    // Only emptied for now: erasing during a frame would shift the indexes handleFrame is walking.
    // An unknown id changes nothing.
    if (entry.id == id) entry.callback.reset();
  }
  if (!inFrame_) dropRemovedCallbacks();
}

std::size_t Binding::persistentFrameCallbackCount() const {
  return static_cast<std::size_t>(
      std::count_if(persistent_.begin(), persistent_.end(),
                    [](const PersistentCallback& e) { return e.callback; }));
}

void Binding::dropRemovedCallbacks() {
  std::erase_if(persistent_, [](const PersistentCallback& entry) { return !entry.callback; });
}

void Binding::scheduleFrameCallback(FrameCallback callback) {
  transient_.push_back(std::move(callback));
  scheduleFrame();
}

void Binding::addPostFrameCallback(std::function<void()> callback) {
  // Requests no frame itself; the callback waits until something else causes one.
  postFrame_.push_back(std::move(callback));
}

void Binding::scheduleFrame() {
  requireMainThread("Binding::scheduleFrame");
  if (frameScheduled_) return;
  frameScheduled_ = true;
  if (inFrame_) return;  // handleFrame re-arms the timer when it ends
  // Spaces frame starts at least one interval apart. If the interval were 16, a last start at 100
  // and a current time of 110 would give 6; at 200 the result is negative and becomes 0.
  const qint64 wait = lastFrameStart_ + kFrameInterval - now();
  frameTimer_.start(static_cast<int>(std::max<qint64>(0, wait)));
}

void Binding::handleFrame() {
  if (inFrame_) return;
  frameTimer_.stop();
  // Cleared before the callbacks run, so a request from one of them counts towards the next frame.
  frameScheduled_ = false;
  inFrame_ = true;
  lastFrameStart_ = now();
  const qint64 frameTime = lastFrameStart_;

  auto run = [](const char* where, auto&& fn) {
    try {
      fn();
    } catch (...) {
      reportUnhandledFailure(std::current_exception(), where);
    }
  };
  std::vector<FrameCallback> transient;
  // Swapped out first, so a callback that schedules itself again runs in the next frame, not in
  // this loop.
  transient.swap(transient_);
  for (auto& callback : transient) run("frame callback", [&] { callback(frameTime); });
  // The size is read again on each pass, so callbacks added during the loop still run in this
  // frame.
  for (std::size_t i = 0; i < persistent_.size(); ++i) {
    // A strong reference: the callback may remove itself, or add others and
    // so move the list.
    const std::shared_ptr<FrameCallback> callback = persistent_[i].callback;
    if (callback) run("frame", [&] { (*callback)(frameTime); });
  }
  std::vector<std::function<void()>> post;
  post.swap(postFrame_);
  for (auto& callback : post) run("post-frame callback", callback);
  inFrame_ = false;
  dropRemovedCallbacks();

  if (frameScheduled_) {
    // scheduleFrame returns early while this flag is set, so it must be cleared for the timer to
    // start.
    frameScheduled_ = false;
    scheduleFrame();
  }
}

}  // namespace toolkit
