/*
 * Checks when posted microtasks run relative to Qt events, and what becomes of exceptions thrown
 * by microtasks and event handlers. Work is posted through the Binding singleton on the main
 * thread and runs either once the event loop has finished a handler or when a test calls
 * drainMicrotasks() itself. Tests that read the error output start the capture before the code
 * that reports. The last test is separate and covers how type names are shortened.
 */
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <stdexcept>

#include "tests/support/event_pump.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/type_name.h"

namespace {

using toolkit::Binding;

TEST(MicrotaskTest, RunAfterTheHandlerAndBeforeTheNextEvent) {
  QStringList log;
  bool done = false;
  QTimer::singleShot(0, [&] {
    Binding::instance().postMicrotask([&] {
      log << QStringLiteral("first");
      // Queued while draining: still runs before the next event.
      Binding::instance().postMicrotask([&] { log << QStringLiteral("nested"); });
    });
    Binding::instance().postMicrotask([&] { log << QStringLiteral("second"); });
    log << QStringLiteral("handler");
    QTimer::singleShot(0, [&] {
      log << QStringLiteral("next event");
      done = true;
    });
  });
  // The nested microtask joins the back of the queue, so it follows second rather than first, yet
  // the drain goes on until the queue is empty and the zero timer has to wait.
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return done; }));
  EXPECT_EQ(log, QStringList({"handler", "first", "second", "nested", "next event"}));
}

TEST(MicrotaskTest, AFailingMicrotaskIsReportedAndTheOthersRun) {
  QStringList log;
  Binding::instance().postMicrotask([] { throw std::runtime_error("microtask broke"); });
  Binding::instance().postMicrotask([&] { log << QStringLiteral("after"); });
  testsupport::StderrCapture errors;
  Binding::instance().drainMicrotasks();
  const QByteArray reported = errors.take();
  EXPECT_TRUE(reported.contains("microtask broke"));
  EXPECT_EQ(reported.count('\n'), 1);
  EXPECT_EQ(log, QStringList({"after"}));
}

// An object living on another thread; handling its events must not run the
// main thread's microtasks.
class Receiver : public QObject {
 public:
  // Written on the receiver's thread and polled from the main one, so it has to be atomic.
  std::atomic<bool> handled = false;
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) {
      handled = true;
      return true;
    }
    return QObject::event(event);
  }
};

TEST(MicrotaskTest, DispatchOnAnotherThreadDoesNotDrain) {
  QThread thread;
  Receiver receiver;
  receiver.moveToThread(&thread);
  thread.start();
  bool ran = false;
  Binding::instance().postMicrotask([&] { ran = true; });
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  while (!receiver.handled) QThread::msleep(1);  // the main thread dispatches nothing meanwhile
  EXPECT_FALSE(ran);
  // A QThread must have finished before its destructor runs, so its loop is ended and the thread
  // joined here.
  thread.quit();
  thread.wait();
  receiver.moveToThread(QThread::currentThread());
  Binding::instance().drainMicrotasks();
  EXPECT_TRUE(ran);
}

TEST(MicrotaskTest, AnExceptionFromAnEventHandlerIsReportedAndTheLoopGoesOn) {
  bool later = false;
  testsupport::StderrCapture errors;
  QTimer::singleShot(0, [] { throw std::runtime_error("handler broke"); });
  // Due after the throwing timer, so it fires only if the loop outlived that exception.
  QTimer::singleShot(5, [&] { later = true; });
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return later; }));
  EXPECT_TRUE(errors.take().contains("handler broke"));
}

namespace inner {
struct Plain {};
template <typename T>
struct Holder {};
}  // namespace inner

TEST(TypeNameTest, DropsNamespacesButKeepsTemplateArguments) {
  EXPECT_EQ(toolkit::plainTypeName<inner::Plain>(), QStringLiteral("Plain"));
  EXPECT_EQ(toolkit::plainTypeName<int>(), QStringLiteral("int"));
  const QString holder = toolkit::plainTypeName<inner::Holder<inner::Plain>>();
  EXPECT_TRUE(holder.startsWith(QStringLiteral("Holder<"))) << holder.toStdString();
  // Only the outer name loses its qualifiers; the argument keeps inner::.
  EXPECT_TRUE(holder.contains(QStringLiteral("inner::Plain"))) << holder.toStdString();
}

}  // namespace
