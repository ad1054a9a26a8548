/*
 * Checks the progress text for a run's start, middle and end, with and without failures.
 */
#include "app/src/cli/progress_line.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

TEST(ProgressLineTest, SaysWhatIsDoneAndEstimatesTheRestFromThePaceSoFar) {
  struct Case {
    int done;
    int total;
    int failed;
    qint64 elapsedMs;
    QString text;
  };
  // 10 of 40 in 15 s is 1.5 s each, so 30 more take 45 s. 3 of 4 in 185 s leaves 61.67 s, cut to
  // 1:01.
  const Case cases[] = {
      {0, 40, 0, 900, "0/40 done, 0:00 elapsed"},  // nothing to estimate from yet
      {10, 40, 0, 15000, "10/40 done, 0:15 elapsed, about 0:45 left"},
      {10, 40, 2, 15000, "10/40 done, 2 failed, 0:15 elapsed, about 0:45 left"},
      {3, 4, 0, 185000, "3/4 done, 3:05 elapsed, about 1:01 left"},
      {4, 4, 1, 200000, "4/4 done, 1 failed, 3:20 elapsed"},  // all done: nothing left
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressLine::text(c.done, c.total, c.failed, c.elapsedMs), c.text);
  }
}

}  // namespace
