#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <deque>
#include <functional>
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
  static constexpr int kFrameInterval = 16;

  static Binding& instance();

  // Queues `task` behind every microtask already queued.
  void postMicrotask(std::function<void()> task);
  // Runs queued microtasks, including those they queue, until none is left.
  // A microtask that throws is reported as an unhandled failure; the rest run.
  void drainMicrotasks();
  bool hasPendingMicrotasks() const { return !microtasks_.empty(); }

  // Called on every frame for the life of the process, in registration order.
  void addPersistentFrameCallback(FrameCallback callback);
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
  std::vector<FrameCallback> persistent_;
  std::vector<FrameCallback> transient_;
  std::vector<std::function<void()>> postFrame_;
  bool frameScheduled_ = false;
  bool inFrame_ = false;
  qint64 lastFrameStart_ = -kFrameInterval;
  QTimer frameTimer_;
  QElapsedTimer clock_;
};

}  // namespace toolkit
