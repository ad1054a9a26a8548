/*
 * Checks the life of a Task coroutine: how far it runs when called, when it resumes, and where its
 * value or failure ends up. The helper coroutines wait on a Pending that the test controls through
 * a Completer; completing it queues the resumption, and draining microtasks or pumping events
 * carries it out. Failures travel to an awaiting task when there is one and otherwise to the error
 * output, which StderrCapture collects.
 */
#include "toolkit/foundation/task.h"

#include <gtest/gtest.h>
#include <QByteArrayList>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/event_pump.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/pending.h"

namespace {

using toolkit::Completer;
using toolkit::Pending;
using toolkit::Task;

struct TaskError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Sets a flag when destroyed; kept in a frame, it tells that the frame was freed.
struct FrameProbe {
  // Points at a flag outside the frame, which must outlive the probe.
  bool* destroyed;
  ~FrameProbe() { *destroyed = true; }
};

Task<int> addOne(Pending<int> input, std::vector<std::string>* trace) {
  trace->push_back("before");
  const int value = co_await input;
  trace->push_back("after");
  co_return value + 1;
}

Task<int> failAfter(Pending<void> input, std::string message) {
  co_await input;
  // The co_await above already makes this a coroutine, so the exception is stored in the task
  // rather than thrown at the caller.
  throw TaskError(message);
}

Task<int> failAtOnce(std::string message) {
  throw TaskError(message);
  // Never reached, but its presence makes the function a coroutine; without it the exception would
  // leave the call itself and no task would exist.
  co_return 0;
}

Task<void> succeedAfter(Pending<void> input) {
  co_await input;
}

QByteArrayList linesOf(const QByteArray& text) {
  QByteArrayList lines = text.split('\n');
  // Text ending in a newline splits into one extra empty piece, so a single terminated line counts
  // as one; empty output gives none.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

TEST(TaskTest, RunsEagerlyUpToItsFirstSuspensionAndResumesWhenItsResultArrives) {
  std::vector<std::string> trace;
  Completer<int> input;
  Task<int> task = addOne(input.pending(), &trace);
  EXPECT_EQ(trace, std::vector<std::string>{"before"});
  EXPECT_FALSE(task.isDone());

  input.complete(41);
  toolkit::Binding::instance().drainMicrotasks();
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
  EXPECT_TRUE(task.isDone());

  // A task that never suspends has finished when the call returns.
  trace.clear();
  Task<int> finished = addOne(Pending<int>::withValue(1), &trace);
  EXPECT_TRUE(finished.isDone());
  EXPECT_EQ(trace, (std::vector<std::string>{"before", "after"}));
}

TEST(TaskTest, AwaitingATaskGivesItsValueWhetherItHasFinishedOrNot) {
  struct Case {
    const char* name;
    bool innerFinishesAtOnce;
  };
  for (const Case& c : {Case{"inner still running", false}, Case{"inner finished", true}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> trace;
    Completer<int> input;
    // Completed before outer() runs, so addOne never suspends and the value is there without a
    // drain.
    if (c.innerFinishesAtOnce) input.complete(1);
    std::optional<int> seen;
    auto outer = [&]() -> Task<void> {
      Task<int> inner = addOne(input.pending(), &trace);
      // co_await binds tighter than the multiplication: addOne turns 1 into 2, and 2 * 10 gives
      // the expected 20.
      seen = co_await std::move(inner) * 10;
    };
    Task<void> task = outer();
    if (!c.innerFinishesAtOnce) {
      EXPECT_FALSE(seen.has_value());
      input.complete(1);
      toolkit::Binding::instance().drainMicrotasks();
    }
    EXPECT_EQ(seen, 20);
    EXPECT_TRUE(task.isDone());
  }
}

TEST(TaskTest, AwaitingAFailedTaskRethrowsTheSameFailureAndReportsNothing) {
  testsupport::StderrCapture stderrCapture;
  Completer<void> input;
  std::string caught;
  auto outer = [&]() -> Task<void> {
    try {
      co_await failAfter(input.pending(), "disk full");
    } catch (const TaskError& error) {
      caught = error.what();
    }
  };
  Task<void> task = outer();
  input.complete();
  toolkit::Binding::instance().drainMicrotasks();
  EXPECT_EQ(caught, "disk full");
  EXPECT_TRUE(task.isDone());
  EXPECT_EQ(stderrCapture.take(), QByteArray());
}

TEST(TaskTest, DestroyedBeforeItFinishedItRunsOnAndFreesItsFrame) {
  std::vector<std::string> trace;
  bool frameFreed = false;
  Completer<void> input;
  // Takes what it needs as parameters, not captures: they are held in the frame, which goes on
  // after the Task handle is gone.
  auto body = [](Pending<void> in, std::vector<std::string>* out, bool* freed) -> Task<void> {
    FrameProbe probe{freed};
    out->push_back("started");
    co_await in;
    out->push_back("finished");
  };
  { Task<void> dropped = body(input.pending(), &trace, &frameFreed); }
  EXPECT_EQ(trace, std::vector<std::string>{"started"});
  // The handle is gone, yet the suspended frame is still alive, waiting for input.
  EXPECT_FALSE(frameFreed);

  input.complete();
  toolkit::Binding::instance().drainMicrotasks();
  EXPECT_EQ(trace, (std::vector<std::string>{"started", "finished"}));
  EXPECT_TRUE(frameFreed);
}

// Each way of leaving a task's outcome without a receiver, and how many
// unhandled-failure lines that must give. The result the task waits for
// arrives through the event loop, as it does in the program.
TEST(TaskTest, AFailureNobodyReceivesIsReportedOnceAndTheLoopGoesOn) {
  struct Case {
    const char* name;
    std::function<void(Pending<void> input)> leave;
    int expectedLines;
  };
  const std::vector<Case> cases = {
      {"dropped before it failed", [](Pending<void> in) { (void)failAfter(in, "boom"); }, 1},
      {"handed to unawaited", [](Pending<void> in) { toolkit::unawaited(failAfter(in, "boom")); },
       1},
      {"failed at once, then destroyed without being awaited",
       [](Pending<void>) { Task<int> failed = failAtOnce("boom"); }, 1},
      {"failed, awaited and caught by another task",
       [](Pending<void> in) {
         // The result goes in as a parameter because this temporary closure is destroyed at the
         // end of the statement, while the coroutine is still suspended.
         toolkit::unawaited([](Pending<void> inner) -> Task<void> {
           try {
             co_await failAfter(inner, "boom");
           } catch (const TaskError&) {
           }
         }(in));
       },
       0},
      {"succeeded and dropped", [](Pending<void> in) { toolkit::unawaited(succeedAfter(in)); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::StderrCapture stderrCapture;
    Completer<void> input;
    c.leave(input.pending());
    bool completed = false;
    bool laterEventRan = false;
    // Completion is delayed until the loop runs, so in the first case the task has already been
    // dropped when it fails.
    QTimer::singleShot(0, [&] {
      input.complete();
      completed = true;
    });
    // Shows that the loop still delivers events after the failure.
    QTimer::singleShot(1, [&] { laterEventRan = true; });
    ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return completed && laterEventRan; }));

    const QByteArrayList lines = linesOf(stderrCapture.take());
    ASSERT_EQ(lines.size(), c.expectedLines) << lines.join('\n').toStdString();
    for (const QByteArray& line : lines) EXPECT_TRUE(line.contains("boom")) << line.toStdString();
  }
}

}  // namespace
