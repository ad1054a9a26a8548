/*
 * Checks that runInWorker calls a plain function on another thread and delivers its result or
 * exception to the main thread as a Pending. Results arrive through the event loop, so the tests
 * pump events until a job or its awaiting task is done. A gate holds a job back where timing
 * matters, and static assertions settle at compile time which callables are accepted.
 */
#include "toolkit/foundation/worker.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/event_pump.h"
#include "tests/support/worker_gates.h"
#include "toolkit/foundation/task.h"

namespace {

using testsupport::pumpEventsUntil;
namespace workerGates = testsupport::workerGates;
using toolkit::Pending;
using toolkit::runInWorker;
using toolkit::Task;

struct JobError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The functions the workers run: plain functions, as runInWorker requires.
std::thread::id workerThreadId(int) {
  return std::this_thread::get_id();
}

int square(int value) {
  return value * value;
}

int throwJobError(int value) {
  throw JobError("job " + std::to_string(value) + " failed");
}

int throwInt(int value) {
  throw value;
}

void throwFromVoid(int) {
  throw JobError("void job failed");
}

void doNothing(int) {}

// A new thread starts with its own copy at 0, so a first call there returns 1.
thread_local int jobsSeenByThisThread = 0;
int countJobsOnThisThread(int) {
  return ++jobsSeenByThisThread;
}

std::vector<int> echoAfterGateZero(std::vector<int> values) {
  if (!workerGates::waitFor(0)) throw std::runtime_error("gate 0 never opened");
  return values;
}

// Tests whether runInWorker(fn, 1) would compile, so that a rejected callable gives false here
// instead of a build error.
template <typename Fn>
concept RunnableInWorker = requires(Fn fn) {
  runInWorker(fn, 1);
};

// Holds a captured offset, so it is an object with state and not convertible to a function
// pointer.
auto capturing = [offset = 3](int v) { return v + offset; };
static_assert(RunnableInWorker<decltype(&square)>);
static_assert(RunnableInWorker<decltype([](int v) { return v + 1; })>);
static_assert(!RunnableInWorker<decltype(capturing)>, "a worker must not share its caller's state");
// Captureless, but its call operator is a template and so has no single signature.
static_assert(!RunnableInWorker<decltype([](auto v) { return v; })>);

using WorkerTest = testsupport::GatedWorkersTest;

TEST_F(WorkerTest, TheAwaitingTaskResumesOnTheMainThreadWithTheResultWithoutOtherEvents) {
  std::thread::id ranOn;
  QThread* resumedOn = nullptr;
  auto await = [&]() -> Task<void> {
    ranOn = co_await track(runInWorker(workerThreadId, 0));
    resumedOn = QThread::currentThread();
  };
  QElapsedTimer clock;
  clock.start();
  Task<void> task = await();
  EXPECT_FALSE(task.isDone());
  // The loop sleeps until an event comes: only the worker's post can wake it
  // this early.
  ASSERT_TRUE(pumpEventsUntil([&] { return task.isDone(); }));
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(resumedOn, QCoreApplication::instance()->thread());
}

TEST_F(WorkerTest, AFailureReachesTheAwaiterAsTheSameException) {
  struct Case {
    const char* name;
    // A function pointer rather than a ready Pending, so each job starts inside its own case; the
    // captureless lambdas below convert to it.
    Pending<int> (*start)();
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"standard exception", [] { return runInWorker(throwJobError, 3); },
       "JobError: job 3 failed"},
      {"any thrown value", [] { return runInWorker(throwInt, 42); }, "int: 42"},
  };
  auto await = [](Pending<int> job, std::string* caught) -> Task<void> {
    try {
      co_await job;
      *caught = "no failure";
    } catch (const JobError& error) {
      *caught = std::string("JobError: ") + error.what();
    } catch (int code) {
      *caught = "int: " + std::to_string(code);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string caught;
    Task<void> task = await(track(c.start()), &caught);
    ASSERT_TRUE(pumpEventsUntil([&] { return task.isDone(); }));
    EXPECT_EQ(caught, c.expected);
  }
}

TEST_F(WorkerTest, AJobWithoutAResultCompletesOrFails) {
  Pending<void> fine = track(runInWorker(doNothing, 0));
  Pending<void> failing = track(runInWorker(throwFromVoid, 0));
  ASSERT_TRUE(pumpEventsUntil([&] { return fine.isCompleted() && failing.isCompleted(); }));
  EXPECT_FALSE(fine.hasFailed());
  // rethrow_exception must not be given a null pointer, so the test stops here unless a failure is
  // present.
  ASSERT_TRUE(failing.hasFailed());
  EXPECT_THROW(std::rethrow_exception(failing.failure()), JobError);
}

TEST_F(WorkerTest, EachJobMeetsFreshThreadLocalObjects) {
  // Puts the main thread's own counter in a known state, so that the call below leaves it at 1 and
  // the final check can detect a job that ran here.
  jobsSeenByThisThread = 0;
  EXPECT_EQ(countJobsOnThisThread(0), 1);

  // One after the other: a reused thread would count 2, 3, ...
  for (int i = 0; i < 3; ++i) {
    Pending<int> job = track(runInWorker(countJobsOnThisThread, i));
    ASSERT_TRUE(pumpEventsUntil([&] { return job.isCompleted(); }));
    EXPECT_EQ(job.value(), 1) << "job " << i;
  }
  // At the same time.
  std::vector<Pending<int>> jobs;
  // These jobs may overlap, so a counter shared between them would show values up to 4.
  for (int i = 0; i < 4; ++i) jobs.push_back(track(runInWorker(countJobsOnThisThread, i)));
  ASSERT_TRUE(pumpEventsUntil([&] {
    for (const auto& job : jobs) {
      if (!job.isCompleted()) return false;
    }
    return true;
  }));
  for (const auto& job : jobs) EXPECT_EQ(job.value(), 1);
  EXPECT_EQ(jobsSeenByThisThread, 1) << "the main thread's own object was touched";
}

TEST_F(WorkerTest, TheArgumentIsCopiedInBeforeTheCallReturns) {
  std::vector<int> values{1, 2, 3};
  Pending<std::vector<int>> job = track(runInWorker(echoAfterGateZero, values));
  // The job is still held at gate 0, so if it referred to this vector it would return the changed
  // contents: 100, 2, 3, 4.
  values[0] = 100;
  values.push_back(4);
  workerGates::open(0);
  ASSERT_TRUE(pumpEventsUntil([&] { return job.isCompleted(); }));
  EXPECT_EQ(job.value(), (std::vector<int>{1, 2, 3}));
}

TEST_F(WorkerTest, ManyJobsAtOnceEachDeliverTheirOwnResult) {
  std::vector<Pending<int>> jobs;
  for (int i = 0; i < 24; ++i) jobs.push_back(track(runInWorker(square, i)));
  ASSERT_TRUE(pumpEventsUntil([&] {
    for (const auto& job : jobs) {
      if (!job.isCompleted()) return false;
    }
    return true;
  }));
  // Jobs may finish in any order; each index still has to hold its own square, such as 25 for job
  // 5.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(jobs[i].value(), i * i);
}

}  // namespace
