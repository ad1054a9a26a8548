/*
 * Wraps Qt's event dispatch so that queued microtasks run between events and exceptions stay out
 * of Qt's loop. The notify override handles ordinary dispatch, and a dispatcher signal handles
 * loops that are about to wait.
 */
#include "toolkit/foundation/application.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/unhandled_failure.h"
#include "toolkit/foundation/worker.h"

namespace toolkit::detail {

template <typename QtApplication>
DrainingApplication<QtApplication>::DrainingApplication(int& argc, char** argv)
    : QtApplication(argc, argv) {
  Binding::instance();
  // The outermost dispatch drains in notify(); this covers nested loops, which
  // would otherwise hold every microtask until they return.
  if (QAbstractEventDispatcher* dispatcher = this->eventDispatcher()) {
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                     [] { Binding::instance().drainMicrotasks(); });
  }
}

template <typename QtApplication>
DrainingApplication<QtApplication>::~DrainingApplication() {
  waitForWorkerThreads(std::chrono::milliseconds(500));
}

template <typename QtApplication>
bool DrainingApplication<QtApplication>::notify(QObject* receiver, QEvent* event) {
  // Qt calls notify on the thread of the receiver, but the depth counter and the microtask queue
  // belong to the main thread.
  if (QThread::currentThread() != this->thread()) return QtApplication::notify(receiver, event);
  ++mainThreadDepth_;
  bool handled = false;
  try {
    handled = QtApplication::notify(receiver, event);
  } catch (...) {
    reportUnhandledFailure(std::current_exception(), "event handler");
  }
  // An event sent from inside a handler raises the depth to 2; its return to 1 drains nothing, and
  // the outer return to 0 does.
  if (--mainThreadDepth_ == 0) Binding::instance().drainMicrotasks();
  return handled;
}

// The member templates are defined only in this source file, so both base types are instantiated
// here for other files to link.
template class DrainingApplication<QApplication>;
template class DrainingApplication<QCoreApplication>;

}  // namespace toolkit::detail
