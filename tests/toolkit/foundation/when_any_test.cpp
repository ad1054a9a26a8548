/*
 * Checks that whenAny settles with the outcome of whichever input completes first, be it a value
 * or a failure. The first tests drive the inputs by hand through Completers and read the result
 * straight after a completion. The last one uses real worker jobs held back by numbered gates, so
 * that the first finisher is chosen by the test and not by the scheduler.
 */
#include "toolkit/foundation/when_any.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/event_pump.h"
#include "tests/support/worker_gates.h"
#include "toolkit/foundation/task.h"
#include "toolkit/foundation/worker.h"

namespace {

using testsupport::pumpEventsUntil;
namespace workerGates = testsupport::workerGates;
using toolkit::Completer;
using toolkit::Pending;
using toolkit::runInWorker;
using toolkit::Task;
using toolkit::whenAny;

// Gives the worker test a failure it can catch apart from the runtime_error that finishAtGate
// throws for a gate that stays shut.
struct JobError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a result ended with: "value N" or "failure: <text>".
std::string outcomeOf(const Pending<int>& pending) {
  // Has to come first: value() throws on a result that has not completed.
  if (!pending.isCompleted()) return "pending";
  if (!pending.hasFailed()) return "value " + std::to_string(pending.value());
  try {
    std::rethrow_exception(pending.failure());
  } catch (const std::exception& error) {
    return std::string("failure: ") + error.what();
  }
}

TEST(WhenAnyTest, TheFirstInputToCompleteDecidesAndLaterOnesAreIgnored) {
  struct Case {
    const char* name;
    std::vector<int> completionOrder;  // indexes into three inputs
    std::set<int> failing;             // inputs that fail instead of giving their index
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a later input wins", {1, 0, 2}, {}, "value 1"},
      {"the last input wins", {2, 1, 0}, {}, "value 2"},
      {"a failure that comes first wins", {2, 0, 1}, {2}, "failure: input 2"},
      {"a failure that comes later is ignored", {0, 1, 2}, {1, 2}, "value 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Completer<int>> inputs(3);
    std::vector<Pending<int>> pendings;
    // The Pending handles are kept so that each input's own outcome can be read after whenAny has
    // settled.
    for (const auto& input : inputs) pendings.push_back(input.pending());
    Pending<int> first = whenAny(pendings);
    EXPECT_EQ(outcomeOf(first), "pending");

    for (int index : c.completionOrder) {
      if (c.failing.count(index)) {
        inputs[index].fail(std::make_exception_ptr(JobError("input " + std::to_string(index))));
      } else {
        inputs[index].complete(index);
      }
      // Checked after each completion and without a drain: whenAny settles inside the first
      // complete() or fail(), and the later two leave it alone.
      EXPECT_EQ(outcomeOf(first), c.expected) << "after input " << index;
    }
    // The inputs keep their own outcomes.
    for (int index = 0; index < 3; ++index) {
      EXPECT_EQ(outcomeOf(pendings[index]), c.failing.count(index)
                                                ? "failure: input " + std::to_string(index)
                                                : "value " + std::to_string(index));
    }
  }
}

TEST(WhenAnyTest, AnInputThatHasCompletedAlreadyWinsAtOnce) {
  Completer<int> running;
  // The unfinished input comes first in the list and is passed over; of the two finished ones the
  // earlier, 4, wins.
  Pending<int> first = whenAny(
      std::vector{running.pending(), Pending<int>::withValue(4), Pending<int>::withValue(5)});
  EXPECT_EQ(outcomeOf(first), "value 4");
  running.complete(1);
  EXPECT_EQ(outcomeOf(first), "value 4");
}

TEST(WhenAnyTest, AnEmptyListIsRefusedAtOnce) {
  EXPECT_THROW(whenAny(std::vector<Pending<int>>{}), std::invalid_argument);
}

TEST(WhenAnyTest, AnAbandonedInputCountsAsAFailure) {
  auto abandoned = std::make_unique<Completer<int>>();
  Completer<int> other;
  Pending<int> first = whenAny(std::vector{abandoned->pending(), other.pending()});
  // Destroying the completer fails its result, and that failure is the first outcome to arrive
  // even though other could still give a value.
  abandoned.reset();
  EXPECT_EQ(outcomeOf(first), "failure: pending result abandoned without a value");
}

// Workers wait at their gate, then give their gate number or fail.
struct GatedJob {
  int gate;
  bool fails;
};

int finishAtGate(GatedJob job) {
  if (!workerGates::waitFor(job.gate)) throw std::runtime_error("gate never opened");
  if (job.fails) throw JobError("job " + std::to_string(job.gate) + " failed");
  return job.gate;
}

using WhenAnyWorkersTest = testsupport::GatedWorkersTest;

// How the batch runner uses it: wait for the first of the running jobs, then
// await the winner's own result again.
TEST_F(WhenAnyWorkersTest, WorkersFinishingOutOfOrderGiveTheFirstFinisher) {
  struct Case {
    const char* name;
    std::vector<GatedJob> jobs;
    int firstToOpen;
    std::string expected;
  };
  // Gate numbers are not reused between cases, since the loop does not close the ones it opened
  // for the first case.
  const std::vector<Case> cases = {
      {"the middle job finishes first", {{0, false}, {1, false}, {2, false}}, 1, "value 1"},
      {"a failing job finishes first",
       {{3, false}, {4, true}, {5, false}},
       4,
       "failure: job 4 failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Pending<int>> jobs;
    for (const GatedJob& job : c.jobs) jobs.push_back(track(runInWorker(finishAtGate, job)));

    std::vector<std::string> seen;
    auto awaitFirst = [&]() -> Task<void> {
      try {
        const int winner = co_await whenAny(jobs);
        // A job returns its gate number, and winner % 3 turns that back into its position in jobs:
        // gates 0 to 2 and 3 to 5 both map to 0 to 2.
        seen.push_back("value " + std::to_string(winner));
        // The winner has completed: awaiting it again goes on at once.
        const int again = co_await jobs[winner % 3];
        seen.push_back("again " + std::to_string(again));
      } catch (const JobError& error) {
        seen.push_back(std::string("failure: ") + error.what());
      }
    };
    Task<void> task = awaitFirst();
    workerGates::open(c.firstToOpen);
    ASSERT_TRUE(pumpEventsUntil([&] { return task.isDone(); }));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), c.expected);
    // Only a winning value adds a second entry; the failing case ends in its catch clause.
    if (seen.size() > 1) {
      EXPECT_EQ(seen[1], "again " + std::to_string(c.firstToOpen));
    }

    // The others finish later and change nothing.
    for (const GatedJob& job : c.jobs) workerGates::open(job.gate);
    // Waiting for the losers gives the check below its meaning: they have all completed by then,
    // and seen still starts with the first finisher.
    ASSERT_TRUE(pumpEventsUntil([&] {
      for (const auto& job : jobs) {
        if (!job.isCompleted()) return false;
      }
      return true;
    }));
    EXPECT_EQ(seen.front(), c.expected);
  }
}

}  // namespace
