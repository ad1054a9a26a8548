// Main-thread-only entry points refuse a call from another thread in every
// build: the process stops with a line naming the call instead of racing the
// main thread's unlocked data.
#include "toolkit/foundation/main_thread.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/pending.h"
#include "toolkit/foundation/worker.h"
#include "toolkit/widgets/change_notifier.h"

namespace {

int identity(int value) {
  return value;
}

// Runs `call` on a plain std::thread and waits for it.
void fromAnotherThread(const std::function<void()>& call) {
  std::thread(call).join();
}

TEST(MainThreadTest, TheMainThreadIsKnownAndAWorkerIsNot) {
  EXPECT_TRUE(toolkit::isMainThread());
  bool workerIsMain = true;
  fromAnotherThread([&] { workerIsMain = toolkit::isMainThread(); });
  EXPECT_FALSE(workerIsMain);
}

TEST(MainThreadDeathTest, MainThreadOnlyCallsFromAnotherThreadAbortWithTheirName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* message;
  };
  // Objects made here, on the main thread, and touched from the other one.
  auto completer = std::make_shared<toolkit::Completer<int>>();
  auto notifier = std::make_shared<toolkit::ChangeNotifier>();
  toolkit::Binding* binding = &toolkit::Binding::instance();
  const std::vector<Case> cases = {
      {"posting a microtask", [binding] { binding->postMicrotask([] {}); },
       "Binding::postMicrotask called off the main thread"},
      {"reaching the binding", [] { (void)toolkit::Binding::instance(); },
       "Binding::instance called off the main thread"},
      {"completing a pending result", [completer] { completer->complete(1); },
       "Completer::complete/fail called off the main thread"},
      {"starting a worker job", [] { (void)toolkit::runInWorker(identity, 1); },
       "runInWorker called off the main thread"},
      {"notifying listeners", [notifier] { notifier->notifyListeners(); },
       "ChangeNotifier::notifyListeners called off the main thread"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(fromAnotherThread(c.call), c.message);
  }
}

}  // namespace
