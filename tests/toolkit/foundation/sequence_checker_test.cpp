#include "toolkit/foundation/sequence_checker.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using toolkit::SequenceCheckerImpl;

class SequenceCheckerTest : public testing::Test {
 protected:
  // The death tests start threads: the child re-runs the test from its start.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

template <typename Checker>
void checkOnAnotherThread(const Checker& checker) {
  std::thread([&checker] { checker.check(); }).join();
}

TEST_F(SequenceCheckerTest, ASecondThreadEndsTheProgramWithALineThatNamesTheClass) {
  EXPECT_DEATH(
      {
        SequenceCheckerImpl checker("WarmWorker");
        checker.check();
        checkOnAnotherThread(checker);
      },
      "WarmWorker used on thread [0-9]+ while thread [0-9]+ holds it");
  // Bound by its first check, wherever that was, not by where it was made.
  EXPECT_DEATH(
      {
        SequenceCheckerImpl checker("ExifSession");
        checkOnAnotherThread(checker);
        checker.check();
      },
      "ExifSession used on thread");
}

TEST_F(SequenceCheckerTest, AnObjectHandedOverGoesWithTheThreadThatTakesIt) {
  SequenceCheckerImpl checker("KeptChild");
  checker.check();
  checker.check();
  checker.detach();
  std::thread([&checker] {
    checker.check();
    checker.detach();
  }).join();
  checker.check();
  // Handed over without a check in between: the next thread takes it.
  checker.detach();
  checker.detach();
  checkOnAnotherThread(checker);
  EXPECT_DEATH(checker.check(), "KeptChild used on thread")
      << "it went with the thread that took it last";
}

// The checker the classes hold: the one above in the builds that check.
TEST_F(SequenceCheckerTest, TheClassesHoldACheckerThatChecksInCheckingBuilds) {
  if (!toolkit::kSequenceChecks) GTEST_SKIP() << "this build does not check threads";
  toolkit::SequenceChecker checker("WarmWorker");
  checker.check();
  EXPECT_DEATH(checkOnAnotherThread(checker), "WarmWorker used on thread");
}

}  // namespace
