#include "toolkit/testing/event_loop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace toolkit::testkit {

bool runEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
  // The only timer: it wakes the loop at the deadline. A timer may fire a
  // little early, so each round re-arms it for what is left (at least 1 ms);
  // a round that waits therefore always ends by the deadline.
  QTimer wakeAtDeadline;
  wakeAtDeadline.setSingleShot(true);
  wakeAtDeadline.setTimerType(Qt::PreciseTimer);
  constexpr qint64 longest = std::numeric_limits<int>::max();
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    wakeAtDeadline.start(
        static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 1, longest)));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace toolkit::testkit
