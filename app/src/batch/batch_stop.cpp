#include "app/src/batch/batch_stop.h"

#include "toolkit/foundation/main_thread.h"

BatchStop::BatchStop() = default;

void BatchStop::stopStarting() {
  toolkit::requireMainThread("BatchStop::stopStarting");
  startingStopped_ = true;
}

void BatchStop::endRunning() {
  toolkit::requireMainThread("BatchStop::endRunning");
  startingStopped_ = true;
  if (ended_->exchange(true)) return;
  processes_->terminate();
  constexpr int kEveryMs = 200;
  repeat_ = std::make_unique<QTimer>();
  QObject::connect(repeat_.get(), &QTimer::timeout, [this] {
    // Ticks 1 to 14 (up to 2800 ms) terminate; tick 15 reaches 3000 ms and kills, as does each
    // later one.
    if (++repeats_ * kEveryMs < kGraceMs) {
      processes_->terminate();
    } else {
      processes_->kill();
    }
  });
  repeat_->start(kEveryMs);
}

void BatchStop::killRunning() {
  toolkit::requireMainThread("BatchStop::killRunning");
  endRunning();
  processes_->kill();
}

void BatchStop::finished(const std::function<void()>& endKept) {
  toolkit::requireMainThread("BatchStop::finished");
  repeat_.reset();
  if (ended_->load() && endKept) endKept();
}
