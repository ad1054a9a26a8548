#include "tests/support/event_pump.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace testsupport {

bool pumpEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
  // The only timer: it wakes the loop at the deadline. A timer may fire a
  // little early, so each round re-arms it for what is left (at least 1 ms);
  // a round that waits therefore always ends by the deadline.
  QTimer wakeAtDeadline;
  wakeAtDeadline.setSingleShot(true);
  wakeAtDeadline.setTimerType(Qt::PreciseTimer);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    wakeAtDeadline.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace testsupport
