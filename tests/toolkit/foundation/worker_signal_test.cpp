#include "toolkit/foundation/worker_signal.h"

#include <gtest/gtest.h>
#include <chrono>
#include <optional>
#include <thread>

#include "tests/support/event_pump.h"

namespace {

using toolkit::Pending;
using toolkit::WorkerSignal;

void giveOnAnotherThread(const std::function<void()>& giver) {
  std::thread(giver).join();
}

bool completesWithin(const Pending<void>& given, std::chrono::milliseconds wait) {
  return testsupport::pumpEventsUntil([&] { return given.isCompleted(); }, wait);
}

TEST(WorkerSignalTest, AGiveOnAWorkerThreadCompletesOnTheMainThreadThroughItsLoop) {
  WorkerSignal signal;
  int heard = 0;
  signal.given().onComplete([&](const Pending<void>& given) {
    EXPECT_FALSE(given.hasFailed());
    ++heard;
  });
  giveOnAnotherThread(signal.giver());
  EXPECT_FALSE(signal.given().isCompleted()) << "never inside the giver's call";
  ASSERT_TRUE(completesWithin(signal.given(), std::chrono::seconds(5)));
  EXPECT_EQ(heard, 1);

  // Further gives, from the same giver or another, count for nothing.
  const std::function<void()> giver = signal.giver();
  giveOnAnotherThread(giver);
  giveOnAnotherThread(giver);
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_EQ(heard, 1);
}

TEST(WorkerSignalTest, AMovedSignalStillHearsItsGiver) {
  WorkerSignal first;
  const std::function<void()> giver = first.giver();
  std::optional<WorkerSignal> moved(std::move(first));
  giveOnAnotherThread(giver);
  ASSERT_TRUE(completesWithin(moved->given(), std::chrono::seconds(5)));
  EXPECT_FALSE(moved->given().hasFailed());
}

TEST(WorkerSignalTest, ASignalThatGoesUngivenIsAbandonedAndItsGiverDoesNothing) {
  std::function<void()> giver;
  Pending<void> given = Pending<void>::withValue();
  {
    WorkerSignal signal;
    giver = signal.giver();
    given = signal.given();
  }
  ASSERT_TRUE(given.isCompleted());
  ASSERT_TRUE(given.hasFailed());
  EXPECT_THROW(std::rethrow_exception(given.failure()), toolkit::AbandonedPendingError);
  giveOnAnotherThread(giver);  // after its signal went: dropped
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(50));

  // A signal made after it is not answered by the old giver.
  WorkerSignal later;
  giveOnAnotherThread(giver);
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_FALSE(later.given().isCompleted());
}

}  // namespace
