#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace toolkit {

// The toolkit's link to the main thread's event loop: the microtask queue and
// the frame scheduler. One per process, created on first use on the main
// thread; every member is main-thread only, and the entry points check it in
// every build (a call from another thread aborts with a message naming it).
//
// Microtasks run once the current synchronous work has finished and before
// the next event is handled: the application drains the queue each time its
// outermost event dispatch returns, and the widget tester drains it in pump().
//
// Frames: scheduleFrame() asks for one frame; requests made before it runs
// are merged. A frame runs the transient callbacks (animations), then the
// persistent ones (rebuild dirty widgets, sync the native widgets), then the
// post-frame callbacks. Frames are paced at most one per kFrameInterval.
class Binding {
 public:
  using FrameCallback = std::function<void(qint64 frameTimeMs)>;
  // Names a persistent frame callback for its removal; never 0.
  using FrameCallbackId = std::uint64_t;
  static constexpr int kFrameInterval = 16;

  static Binding& instance();

  // Queues `task` behind every microtask already queued.
  void postMicrotask(std::function<void()> task);
  // Runs queued microtasks, including those they queue, until none is left.
  // A microtask that throws is reported as an unhandled failure; the rest run.
  void drainMicrotasks();
  bool hasPendingMicrotasks() const { return !microtasks_.empty(); }

  // Called on every frame, in registration order, until removed. One added
  // during a frame first runs in that frame if its turn has not passed.
  FrameCallbackId addPersistentFrameCallback(FrameCallback callback);
  // Stops calling the callback and releases it; an unknown or already removed
  // id is ignored. Safe during a frame, from any callback (the removed one
  // itself included): a removed callback is not called again, not even later
  // in the same frame.
  void removePersistentFrameCallback(FrameCallbackId id);
  // How many persistent callbacks are registered (removed ones drop out at
  // the end of the frame they were removed in).
  std::size_t persistentFrameCallbackCount() const;
  // Called on the next frame only (and a frame is scheduled).
  void scheduleFrameCallback(FrameCallback callback);
  // Called once after the next frame.
  void addPostFrameCallback(std::function<void()> callback);

  void scheduleFrame();
  bool hasScheduledFrame() const { return frameScheduled_; }
  // Runs a frame now (the event loop does this; the widget tester too).
  void handleFrame();

  // Milliseconds on the frame clock (monotonic, starts near 0).
  qint64 now() const { return clock_.elapsed(); }

 private:
  Binding();

  std::deque<std::function<void()>> microtasks_;
  // Removed entries are emptied in place during a frame and dropped after it,
  // so the frame's walk by index stays valid.
  struct PersistentCallback {
    FrameCallbackId id;
    std::shared_ptr<FrameCallback> callback;
  };
  void dropRemovedCallbacks();

  std::vector<PersistentCallback> persistent_;
  FrameCallbackId lastCallbackId_ = 0;
  std::vector<FrameCallback> transient_;
  std::vector<std::function<void()>> postFrame_;
  bool frameScheduled_ = false;
  bool inFrame_ = false;
  qint64 lastFrameStart_ = -kFrameInterval;
  QTimer frameTimer_;
  QElapsedTimer clock_;
};

}  // namespace toolkit
