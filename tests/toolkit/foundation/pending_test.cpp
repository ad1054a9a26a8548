// Pending results as tasks see them: awaited once, many times, by many.
#include "toolkit/foundation/pending.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/stdout_capture.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/task.h"

namespace {

using toolkit::Completer;
using toolkit::Pending;
using toolkit::Task;

// A type of its own lets a catch clause tell the original exception from one that was copied down
// to its std::runtime_error base.
struct JobError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Awaits `input` and appends "<tag>:<value>" or "<tag>!<failure>" to `out`.
Task<void> record(Pending<int> input, std::string tag, std::vector<std::string>* out) {
  try {
    // input and tag are by-value parameters, so they live in the coroutine frame and stay valid
    // across the suspension; out is a bare pointer, and the caller's vector must outlive the task.
    const int value = co_await input;
    out->push_back(tag + ":" + std::to_string(value));
  } catch (const std::exception& error) {
    out->push_back(tag + "!" + error.what());
  }
}

TEST(TaskAwaitsPendingTest, ACompletedResultAwaitedTwiceGivesItsValueEachTimeAtOnce) {
  Completer<int> completer;
  Pending<int> pending = completer.pending();
  completer.complete(7);

  std::vector<int> seen;
  auto twice = [&]() -> Task<void> {
    seen.push_back(co_await pending);
    seen.push_back(co_await pending);
    seen.push_back(co_await Pending<int>::withValue(8));
  };
  // The closure is a named variable because the coroutine reaches its captures through it. No
  // drain is needed, since none of the three awaits suspends.
  Task<void> task = twice();
  EXPECT_TRUE(task.isDone());
  EXPECT_EQ(seen, (std::vector<int>{7, 7, 8}));
}

TEST(TaskAwaitsPendingTest, EveryAwaiterGetsTheOutcomeInTheOrderTheyStartedWaiting) {
  struct Case {
    const char* name;
    bool fails;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"value", false, {"a:5", "b:5", "c:5"}},
      {"failure", true, {"a!no space", "b!no space", "c!no space"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Completer<int> completer;
    std::vector<std::string> out;
    std::vector<Task<void>> tasks;
    // Three awaiters share one result. Nothing has completed yet, so each call returns suspended
    // at its co_await and out stays empty.
    for (const char* tag : {"a", "b", "c"}) tasks.push_back(record(completer.pending(), tag, &out));
    EXPECT_TRUE(out.empty());

    if (c.fails) {
      completer.fail(std::make_exception_ptr(JobError("no space")));
    } else {
      completer.complete(5);
    }
    EXPECT_TRUE(out.empty()) << "awaiters resume once the completing code has returned";
    // complete() and fail() only queue the resumptions as microtasks; this drain runs them, a
    // before b before c.
    toolkit::Binding::instance().drainMicrotasks();
    EXPECT_EQ(out, c.expected);
    // Awaiting once more after completion gives the same outcome.
    out.clear();
    // The result is already settled, so record() runs to its end inside this call and only the
    // first expected entry, such as a:5, appears.
    Task<void> late = record(completer.pending(), "a", &out);
    EXPECT_EQ(out, std::vector<std::string>{c.expected.front()});
  }
}

TEST(TaskAwaitsPendingTest, TheFailureKeepsItsType) {
  auto awaitIt = [](Pending<int> input, bool* caughtAsJobError) -> Task<void> {
    try {
      co_await input;
    } catch (const JobError&) {
      *caughtAsJobError = true;
    }
  };
  bool caught = false;
  Task<void> task =
      awaitIt(Pending<int>::withFailure(std::make_exception_ptr(JobError("x"))), &caught);
  EXPECT_TRUE(caught);
}

TEST(TaskAwaitsPendingTest, AnAbandonedCompleterFailsItsAwaitersInsteadOfLeavingThemHanging) {
  std::vector<std::string> out;
  auto completer = std::make_unique<Completer<int>>();
  Task<void> task = record(completer->pending(), "a", &out);
  // Destroying the completer settles the result with a failure, and the awaiter still resumes
  // through the microtask queue.
  completer.reset();
  toolkit::Binding::instance().drainMicrotasks();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "a!pending result abandoned without a value");

  // Moving a new completer over an unfinished one abandons the old result.
  Completer<int> first;
  // Held separately so that the old result can be examined after first has taken over a new one.
  Pending<int> firstPending = first.pending();
  first = Completer<int>();
  EXPECT_TRUE(firstPending.isCompleted());
  EXPECT_THROW(firstPending.value(), toolkit::AbandonedPendingError);
}

TEST(TaskAwaitsPendingTest, AResultCompletesOnlyOnce) {
  Completer<int> completer;
  completer.complete(1);
  // A second outcome of either kind throws, and the first one stays: the value is still 1 with no
  // failure recorded.
  EXPECT_THROW(completer.complete(2), std::logic_error);
  EXPECT_THROW(completer.fail(std::make_exception_ptr(JobError("late"))), std::logic_error);
  EXPECT_EQ(completer.pending().value(), 1);
  EXPECT_FALSE(completer.pending().hasFailed());
}

TEST(TaskAwaitsPendingTest, ReadingAResultBeforeItCompletesIsRefused) {
  Completer<int> completer;
  EXPECT_FALSE(completer.pending().isCompleted());
  EXPECT_THROW(completer.pending().value(), std::logic_error);
  // A null exception_ptr is rejected before the state changes, so the completer is still open for
  // the real failure below.
  EXPECT_THROW(completer.fail(nullptr), std::invalid_argument);
  EXPECT_FALSE(completer.isCompleted());

  completer.fail(std::make_exception_ptr(JobError("gone")));
  EXPECT_TRUE(completer.pending().hasFailed());
  EXPECT_THROW(completer.pending().value(), JobError);
}

TEST(TaskAwaitsPendingTest, ListenersRunOnceAndAThrowingOneDoesNotStopTheOthers) {
  testsupport::StderrCapture stderrCapture;
  Completer<void> completer;
  std::vector<std::string> calls;
  completer.pending().onComplete([&](const Pending<void>&) {
    calls.push_back("first");
    throw JobError("listener broke");
  });
  completer.pending().onComplete([&](const Pending<void>&) { calls.push_back("second"); });
  // Listeners run inside complete() itself, unlike awaiting tasks, so calls can be checked with no
  // drain in between.
  completer.complete();
  // A listener added afterwards runs at once.
  completer.pending().onComplete([&](const Pending<void>& done) {
    calls.push_back(done.isCompleted() ? "late, completed" : "late, pending");
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late, completed"}));
  const QByteArray reported = stderrCapture.take();
  EXPECT_EQ(reported.count('\n'), 1);
  EXPECT_TRUE(reported.contains("listener broke"));
}

}  // namespace
