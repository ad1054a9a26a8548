#include "toolkit/foundation/clock.h"

#include <algorithm>

#include "toolkit/foundation/system_env.h"

namespace toolkit {

qint64 Stopwatch::now() {
  return SystemEnv::current().monotonicMilliseconds();
}

void Stopwatch::start() {
  if (!startedAt_) startedAt_ = now();
}

void Stopwatch::stop() {
  if (!startedAt_) return;
  accumulated_ = elapsedMilliseconds();
  startedAt_.reset();
}

void Stopwatch::reset() {
  accumulated_ = 0;
  if (startedAt_) startedAt_ = now();
}

qint64 Stopwatch::elapsedMilliseconds() const {
  if (!startedAt_) return accumulated_;
  // A clock swapped under a running stopwatch could appear to go back.
  return accumulated_ + std::max<qint64>(0, now() - *startedAt_);
}

}  // namespace toolkit
