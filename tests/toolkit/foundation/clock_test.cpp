/*
 * Checks how a stopwatch adds up running time. The fixture puts a hand-set clock in place of the
 * system one, so advance() moves time by exact amounts and nothing has to sleep. A last test,
 * outside the fixture, runs against the real clock with a short sleep.
 */
#include "toolkit/foundation/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "toolkit/foundation/system_env.h"

namespace {

using toolkit::Stopwatch;

// A monotonic clock the test sets by hand.
class SetClock : public toolkit::SystemEnv {
 public:
  qint64 monotonicMilliseconds() const override { return now.load(); }
  std::atomic<qint64> now{1000};
};

class ClockTest : public ::testing::Test {
 protected:
  void advance(qint64 ms) { clock_.now += ms; }

  SetClock clock_;
  // Declared after clock_, so it is built once the clock exists and destroyed before the clock
  // goes away.
  toolkit::ScopedSystemEnv installed_{clock_};
};

TEST_F(ClockTest, CountsOnlyTheTimeBetweenStartsAndStops) {
  Stopwatch watch;
  advance(500);
  EXPECT_EQ(watch.elapsedMilliseconds(), 0);
  EXPECT_FALSE(watch.isRunning());

  watch.start();
  advance(250);
  EXPECT_EQ(watch.elapsedMilliseconds(), 250);
  watch.start();  // already running: no restart
  advance(10);
  EXPECT_EQ(watch.elapsedMilliseconds(), 260);

  watch.stop();
  advance(100);
  EXPECT_EQ(watch.elapsedMilliseconds(), 260);
  watch.stop();
  EXPECT_EQ(watch.elapsedMilliseconds(), 260);

  watch.start();
  advance(40);
  EXPECT_EQ(watch.elapsedMilliseconds(), 300);
  EXPECT_TRUE(watch.isRunning());
}

TEST_F(ClockTest, ResetGoesBackToZeroAndKeepsRunningOrStopped) {
  Stopwatch watch;
  watch.start();
  advance(70);
  watch.reset();
  EXPECT_EQ(watch.elapsedMilliseconds(), 0);
  advance(5);
  EXPECT_EQ(watch.elapsedMilliseconds(), 5);

  watch.stop();
  watch.reset();
  advance(5);
  EXPECT_EQ(watch.elapsedMilliseconds(), 0);
  EXPECT_FALSE(watch.isRunning());
}

TEST_F(ClockTest, AClockThatSeemsToGoBackNeverGivesANegativeTime) {
  Stopwatch watch;
  watch.start();
  // The clock drops from 1000 to 700, so the plain difference would be -300; the expected reading
  // is 0.
  advance(-300);
  EXPECT_EQ(watch.elapsedMilliseconds(), 0);
}

TEST(RealClockTest, MeasuresTimeThatReallyPassed) {
  const qint64 before = toolkit::SystemEnv::current().monotonicMilliseconds();
  Stopwatch watch;
  watch.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const qint64 elapsed = watch.elapsedMilliseconds();
  EXPECT_GE(elapsed, 30);
  EXPECT_LT(elapsed, 5000);
  // The first reading came before start() and this one comes after elapsed was taken, so this span
  // encloses the measured one.
  EXPECT_GE(toolkit::SystemEnv::current().monotonicMilliseconds() - before, elapsed);
}

}  // namespace
