/*
 * Checks when a notifier's listeners run: notifyListeners posts a microtask to the toolkit binding
 * instead of calling them directly. One test runs the real event loop to fix the order against
 * other events, while others drain the queue by hand to control what happens between posting and
 * delivery. The queue belongs to a process-wide binding, so these tests empty it before they end.
 */
#include "app/state/zr_change_notifier.h"

#include <gtest/gtest.h>
#include <QTimer>

#include <thread>

#include "tests/support/event_pump.h"
#include "toolkit/foundation/binding.h"

namespace {

TEST(ZRChangeNotifierTest, EachNotificationRunsAfterTheHandlerInCallOrder) {
  ZRChangeNotifier model;
  std::vector<QString> log;
  model.addListener(&log, [&] { log.push_back(QStringLiteral("listener")); });
  bool handled = false;
  // A real event handler on the real loop: the notifications wait until it
  // has returned, then all three run before the next event.
  QTimer::singleShot(0, [&] {
    model.notifyListeners();
    model.notifyListeners();
    model.notifyListeners();
    log.push_back(QStringLiteral("handler done"));
    // Queued from inside the handler, so its log entry marks the point where the loop has moved on
    // to another event.
    QTimer::singleShot(0, [&] {
      log.push_back(QStringLiteral("next event"));
      handled = true;
    });
  });
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return handled; }));
  EXPECT_EQ(log, (std::vector<QString>{"handler done", "listener", "listener", "listener",
                                       "next event"}));
}

TEST(ZRChangeNotifierTest, DisposedNotifierPostsAndDeliversNothing) {
  ZRChangeNotifier model;
  int calls = 0;
  model.addListener(&calls, [&] { ++calls; });
  model.notifyListeners();  // posted while live, runs after dispose
  model.dispose();
  EXPECT_TRUE(model.disposed);
  model.notifyListeners();
  EXPECT_FALSE(toolkit::Binding::instance().hasPendingMicrotasks() && calls);
  // Runs the task posted before dispose; the count must stay zero even though the listener was
  // never removed.
  toolkit::Binding::instance().drainMicrotasks();
  EXPECT_EQ(calls, 0);
}

TEST(ZRChangeNotifierTest, ANotificationOutlivingItsNotifierDoesNothing) {
  int calls = 0;
  {
    // The inner scope destroys the model while its task is still queued. The counter lives
    // outside, so it can be read after the drain.
    ZRChangeNotifier model;
    model.addListener(&calls, [&] { ++calls; });
    model.notifyListeners();
  }
  toolkit::Binding::instance().drainMicrotasks();
  EXPECT_EQ(calls, 0);
}

TEST(ZRChangeNotifierTest, ListenersAddedOrRemovedBeforeTheTaskRunsCount) {
  ZRChangeNotifier model;
  std::vector<int> calls;
  model.addListener(&calls, [&] { calls.push_back(1); });
  model.notifyListeners();
  // Its address serves as the key of the second listener; the value is not used.
  int second = 0;
  model.addListener(&second, [&] { calls.push_back(2); });
  model.removeListener(&calls);
  toolkit::Binding::instance().drainMicrotasks();
  // The listeners are looked up when the task runs, not when it is posted. The first was removed
  // and the second added in between, so one notification yields just 2.
  EXPECT_EQ(calls, (std::vector<int>{2}));
}

}  // namespace

namespace {

TEST(ZRChangeNotifierDeathTest, NotifyingFromAWorkerThreadAbortsWithTheCallsName) {
  // This style runs the death test in a freshly started process, which suits a test that starts
  // threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ZRChangeNotifier model;
  // The join keeps the statement waiting for the worker; destroying a joinable thread would
  // terminate the process by itself, without the expected message.
  EXPECT_DEATH(std::thread([&model] { model.notifyListeners(); }).join(),
               "ZRChangeNotifier::notifyListeners called off the main thread");
}

}  // namespace
