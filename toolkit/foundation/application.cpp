#include "toolkit/foundation/application.h"

#include <QAbstractEventDispatcher>
#include <QThread>

#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  Binding::instance();
  // The outermost dispatch drains in notify(); this covers nested loops, which
  // would otherwise hold every microtask until they return.
  if (QAbstractEventDispatcher* dispatcher = eventDispatcher()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
            [] { Binding::instance().drainMicrotasks(); });
  }
}

bool Application::notify(QObject* receiver, QEvent* event) {
  if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
  ++mainThreadDepth_;
  bool handled = false;
  try {
    handled = QApplication::notify(receiver, event);
  } catch (...) {
    reportUnhandledFailure(std::current_exception(), "event handler");
  }
  if (--mainThreadDepth_ == 0) Binding::instance().drainMicrotasks();
  return handled;
}

}  // namespace toolkit
