#include "toolkit/foundation/worker.h"

#include <QCoreApplication>

namespace toolkit::detail {
namespace {

class WorkerMailbox final : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != WorkerDoneEvent::type()) return QObject::event(event);
    static_cast<WorkerDoneEvent*>(event)->deliver();
    return true;
  }
};

}  // namespace

QEvent::Type WorkerDoneEvent::type() {
  static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
  return registered;
}

QObject* workerMailbox() {
  // Deliberately never deleted: see the header.
  static QObject* const mailbox = new WorkerMailbox();
  return mailbox;
}

void postToMainThread(QObject* mailbox, std::unique_ptr<WorkerDoneEvent> event) {
  QCoreApplication::postEvent(mailbox, event.release());
}

quint64 nextWorkerJob() {
  static quint64 last = 0;
  return ++last;
}

}  // namespace toolkit::detail
