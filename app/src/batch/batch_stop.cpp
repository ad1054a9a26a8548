#include "app/src/batch/batch_stop.h"

#include "toolkit/foundation/child_process.h"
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
  toolkit::terminateRunningProcesses();
  repeat_ = std::make_unique<QTimer>();
  QObject::connect(repeat_.get(), &QTimer::timeout, [] { toolkit::terminateRunningProcesses(); });
  repeat_->start(200);
}

void BatchStop::finished() {
  toolkit::requireMainThread("BatchStop::finished");
  repeat_.reset();
}
