#include "tests/support/event_pump.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace testsupport {

bool pumpEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const QDeadlineTimer deadline(timeout);
  // The only timer: it wakes the loop at the deadline. A coarse timer may
  // fire a little early; it is then set again for the time that is left, or
  // the loop would sleep for ever once nothing else happens.
  QTimer wakeAtDeadline;
  wakeAtDeadline.setSingleShot(true);
  wakeAtDeadline.start(timeout);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    if (!wakeAtDeadline.isActive())
      wakeAtDeadline.start(std::max<qint64>(1, deadline.remainingTime()));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace testsupport
