// The rules background work relies on: when awaiting tasks resume, which
// failures are reported, which input of several came first, how a started
// task keeps its callable, and that nested event loops do not freeze
// microtasks.
#include <gtest/gtest.h>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/event_pump.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/worker_gates.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/pending.h"
#include "toolkit/foundation/task.h"
#include "toolkit/foundation/when_any.h"
#include "toolkit/foundation/worker.h"

namespace {

using testsupport::pumpEventsUntil;
namespace workerGates = testsupport::workerGates;
using toolkit::Binding;
using toolkit::Completer;
using toolkit::Pending;
using toolkit::runInWorker;
using toolkit::Task;

// A type of its own, so that the tests can tell the intended failure from the plain runtime_error
// of a gate that never opened.
struct JobError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int failAfterGateZero(int value) {
  if (!workerGates::waitFor(0)) throw std::runtime_error("gate 0 never opened");
  throw JobError("photo " + std::to_string(value) + " failed");
}

// The result names its gate: gate 2 gives 20, so a test can tell from the value which worker it
// got.
int valueAfterGate(int gate) {
  if (!workerGates::waitFor(gate)) throw std::runtime_error("gate never opened");
  return gate * 10;
}

// Splitting "a\n" gives "a" and an empty entry; removing the empty ones leaves the count of lines
// with text.
QByteArrayList linesOf(const QByteArray& text) {
  QByteArrayList lines = text.split('\n');
  lines.removeAll(QByteArray());
  return lines;
}

TEST(AwaitResumptionTest, CompletingAResultResumesItsAwaitersOnlyAfterTheCompletingCodeReturns) {
  Completer<int> completer;
  std::vector<std::string> log;
  // Input and log come as parameters because a coroutine copies its parameters into its own frame,
  // while captures would stay in the closure.
  auto awaiter = [](Pending<int> input, std::vector<std::string>* out) -> Task<void> {
    const int value = co_await input;
    out->push_back("resumed with " + std::to_string(value));
  };
  Task<void> task = awaiter(completer.pending(), &log);
  // A listener round (or a build) that completes a result goes on undisturbed.
  completer.complete(4);
  log.push_back("completer returned");
  // The task is still suspended here: completing only queued its resumption, which the drain below
  // carries out.
  EXPECT_FALSE(task.isDone());
  Binding::instance().drainMicrotasks();
  EXPECT_EQ(log, (std::vector<std::string>{"completer returned", "resumed with 4"}));
  EXPECT_TRUE(task.isDone());
}

// Catching JobError is what receives the failure; any other exception still escapes the task.
Task<void> awaitAndCatch(Pending<int> input) {
  try {
    co_await input;
  } catch (const JobError&) {
  }
}

using UnreceivedWorkerFailureTest = testsupport::GatedWorkersTest;

// How a worker's failure is left, and whether that must give a report.
TEST_F(UnreceivedWorkerFailureTest, IsReportedOnceUnlessSomeoneReceivesIt) {
  struct Case {
    const char* name;
    // Returns what the test keeps of the job until it has ended.
    std::function<std::vector<Pending<int>>(Pending<int> job)> use;
    // Lines expected on standard error once the job has failed: 1 when nobody received the
    // failure, 0 when someone did.
    int expectedLines;
  };
  const std::vector<Case> cases = {
      {"dropped at once", [](Pending<int>) { return std::vector<Pending<int>>{}; }, 1},
      {"kept but never awaited", [](Pending<int> job) { return std::vector<Pending<int>>{job}; },
       1},
      {"awaited by a task that catches it",
       [](Pending<int> job) {
         toolkit::unawaited(awaitAndCatch(job));
         return std::vector<Pending<int>>{};
       },
       0},
      {"received through whenAny and awaited",
       [](Pending<int> job) {
         toolkit::unawaited(awaitAndCatch(toolkit::whenAny(std::vector<Pending<int>>(1, job))));
         return std::vector<Pending<int>>{};
       },
       0},
      {"read through failure()",
       [](Pending<int> job) {
         job.onComplete([](const Pending<int>& done) { (void)done.failure(); });
         return std::vector<Pending<int>>{};
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left gate 0 open, and the next worker would fail before its case had set
    // up its handling.
    workerGates::closeAll();
    testsupport::StderrCapture errors;
    bool arrived = false;
    {
      Pending<int> job = runInWorker(failAfterGateZero, 7);
      // This listener notes the arrival without reading the failure, so it must not count as
      // receiving it.
      job.onComplete([&](const Pending<int>&) { arrived = true; });
      std::vector<Pending<int>> kept = c.use(job);
      // Opened only after `use` has run, so each case has its awaiter or listener in place before
      // the failure arrives.
      workerGates::open(0);
      ASSERT_TRUE(pumpEventsUntil([&] { return arrived; }));
      // Lets the tasks that await the job resume and catch the failure before the last handles go
      // away.
      Binding::instance().drainMicrotasks();
    }
    // Read after the block above, where `job` and `kept` are destroyed, so a report made when the
    // last handle is dropped is included.
    const QByteArrayList lines = linesOf(errors.take());
    ASSERT_EQ(lines.size(), c.expectedLines) << lines.join('\n').toStdString();
    for (const QByteArray& line : lines) EXPECT_TRUE(line.contains("photo 7 failed"));
  }
}

using WhenAnyIndexTest = testsupport::GatedWorkersTest;

TEST_F(WhenAnyIndexTest, TellsWhichWorkerFinishedFirstEvenWhenItFailed) {
  struct Case {
    const char* name;
    int firstGate;  // the gate opened first: gates 1..3 give values, gate 0 fails
    // Position in `jobs`, not the gate number: gate 2 belongs to index 1, and gate 0 to the
    // failing job at index 3.
    std::size_t expectedIndex;
  };
  const std::vector<Case> cases = {
      {"the middle job", 2, 1},
      {"the last job", 3, 2},
      {"the failing job", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    workerGates::closeAll();
    // Each job is tracked so that, if an assertion ends the test early, TearDown still waits for
    // the workers.
    std::vector<Pending<int>> jobs = {
        track(runInWorker(valueAfterGate, 1)), track(runInWorker(valueAfterGate, 2)),
        track(runInWorker(valueAfterGate, 3)), track(runInWorker(failAfterGateZero, 9))};
    Pending<std::size_t> first = toolkit::whenAnyIndex(jobs);
    // Just one gate is open, so just one job can finish and the winner does not depend on thread
    // timing.
    workerGates::open(c.firstGate);
    ASSERT_TRUE(pumpEventsUntil([&] { return first.isCompleted(); }));
    // The index itself is a success even when the winning job failed; the failure stays with that
    // job.
    EXPECT_FALSE(first.hasFailed());
    EXPECT_EQ(first.value(), c.expectedIndex);
    const Pending<int>& winner = jobs[first.value()];
    EXPECT_TRUE(winner.isCompleted());
    if (c.firstGate == 0) {
      EXPECT_THROW(winner.value(), JobError);
    } else {
      // With gate 2 opened first, index 1 wins and its value is 2 * 10 = 20.
      EXPECT_EQ(winner.value(), c.firstGate * 10);
    }
    // The other three workers must finish in this round, or closing the gates for the next would
    // hold them up until their timeout.
    workerGates::openAll();
    ASSERT_TRUE(pumpEventsUntil([&] {
      for (const auto& job : jobs) {
        if (!job.isCompleted()) return false;
      }
      return true;
    }));
    (void)jobs[3].failure();  // received here, so not reported
  }
  // With no inputs nothing could ever come first, so the call is refused instead of giving a
  // result that never completes.
  EXPECT_THROW((void)toolkit::whenAnyIndex(std::vector<Pending<int>>{}), std::invalid_argument);
}

TEST(StartTaskTest, KeepsTheCallableAndItsCapturesAliveUntilTheTaskEnds) {
  auto captured = std::make_shared<std::string>("cut-out");
  // The weak pointer sees when the string is freed without keeping it alive; the move below leaves
  // the closure as its only owner.
  std::weak_ptr<std::string> watch = captured;
  Completer<void> gate;
  std::string seenAfterTheWait;
  toolkit::startTask(
      [captured = std::move(captured), input = gate.pending(), &seenAfterTheWait]() -> Task<void> {
        co_await input;
        seenAfterTheWait = *captured;  // a capture, read after the closure's caller returned
      });
  // The caller's closure is gone; the task still holds it.
  EXPECT_FALSE(watch.expired());
  // Completion queues the resumption; the drain runs the task to its end, and with it the callable
  // may go.
  gate.complete();
  Binding::instance().drainMicrotasks();
  EXPECT_EQ(seenAfterTheWait, "cut-out");
  EXPECT_TRUE(watch.expired()) << "the callable is freed once its task has ended";
}

TEST(StartTaskTest, AFailureIsReportedButACancellationIsNot) {
  struct Case {
    const char* name;
    bool cancel;
    int expectedLines;
  };
  for (const Case& c : {Case{"failure", false, 1}, Case{"cancellation", true, 0}}) {
    SCOPED_TRACE(c.name);
    testsupport::StderrCapture errors;
    Completer<void> gate;
    // `cancel` is read after the wait, so this too relies on startTask keeping the closure alive.
    toolkit::startTask([input = gate.pending(), cancel = c.cancel]() -> Task<void> {
      co_await input;
      if (cancel) throw toolkit::TaskCancelled();
      throw JobError("started task broke");
    });
    gate.complete();
    Binding::instance().drainMicrotasks();
    // Both tasks end by an exception; TaskCancelled alone must leave standard error empty.
    EXPECT_EQ(linesOf(errors.take()).size(), c.expectedLines);
  }
}

TEST(NestedLoopTest, MicrotasksRunWhileANestedEventLoopWaits) {
  bool ranInsideTheNestedLoop = false;
  bool nestedLoopTimedOut = false;
  bool done = false;
  // Started from a timer so that the body runs inside the outer pump, which makes the second loop
  // truly nested.
  QTimer::singleShot(0, [&] {
    QEventLoop nested;  // as a modal dialog or a menu would run
    // Posted from within the outer loop's callback, so it can run in time only if the nested loop
    // handles microtasks.
    Binding::instance().postMicrotask([&] {
      ranInsideTheNestedLoop = true;
      nested.quit();
    });
    // The fallback ends the nested loop after 2 s, so a frozen microtask shows as a failed check
    // and not as a hang. Having `nested` as its context cancels the timer when that loop is
    // destroyed.
    QTimer::singleShot(2000, &nested, [&] {
      nestedLoopTimedOut = true;
      nested.quit();
    });
    nested.exec();
    done = true;
  });
  ASSERT_TRUE(pumpEventsUntil([&] { return done; }));
  EXPECT_TRUE(ranInsideTheNestedLoop);
  EXPECT_FALSE(nestedLoopTimedOut);
}

TEST(PumpEventsTest, AConditionThatNeverHoldsFailsByTheDeadlineInsteadOfHanging) {
  using namespace std::chrono;
  for (int round = 0; round < 20; ++round) {
    const auto start = steady_clock::now();
    EXPECT_FALSE(pumpEventsUntil([] { return false; }, milliseconds(30)));
    // The bound lies far above the 30 ms asked for, so a slow machine still passes.
    EXPECT_LT(steady_clock::now() - start, seconds(2));
  }
}

}  // namespace
