#include "app/src/cli/progress_line.h"

#include <gtest/gtest.h>

#include "app/src/cli/photo_tally.h"
#include "tests/support/qt_printers.h"

namespace {

TEST(ProgressLineTest, SaysWhatIsDoneAndEstimatesTheRestFromThePaceSoFar) {
  struct Case {
    const char* what;
    Progress progress;
    QString text;
  };
  const Case cases[] = {
      {"nothing to estimate from yet", {.total = 40, .elapsedMs = 900}, "0/40 done, 0:00 elapsed"},
      {"at the pace so far",
       {.total = 40, .done = 10, .elapsedMs = 15000},
       "10/40 done, 0:15 elapsed, about 0:45 left"},
      {"a failed photo took its time too",
       {.total = 40, .done = 8, .failed = 2, .elapsedMs = 15000},
       "8/40 done, 2 failed, 0:15 elapsed, about 0:45 left"},
      {"minutes",
       {.total = 4, .done = 3, .elapsedMs = 185000},
       "3/4 done, 3:05 elapsed, about 1:01 left"},
      {"all collected: nothing left",
       {.total = 4, .done = 3, .failed = 1, .elapsedMs = 200000},
       "3/4 done, 1 failed, 3:20 elapsed"},
      {"photos that will never start take no time",
       {.total = 40, .done = 10, .elapsedMs = 15000, .willNotStart = 27},
       "10/40 done, 0:15 elapsed, about 0:04 left"},
      {"the running ones ended after a stop",
       {.total = 40, .done = 10, .elapsedMs = 15000, .willNotStart = 30},
       "10/40 done, 0:15 elapsed"},
      {"rembg starting",
       {.total = 35, .elapsedMs = 3000, .startingTools = true},
       "0/35 done, 0:03 elapsed. Starting rembg…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProgressLine::text(c.progress), c.text);
  }
}

TEST(PhotoTallyTest, AfterAStopOfStartingOnlyThePhotosStartedAreStillToEnd) {
  PhotoTally tally(10);
  const PhotoOutcome failed =
      PhotoOutcome::failed(toolkit::File(QStringLiteral("/p/a.jpg")), PhotoStep::cutOut,
                           ToolFailure{ToolFailureKind::toolFailed, QStringLiteral("no luck")});
  for (int i = 0; i < 4; ++i) tally.started();
  tally.collected(failed);
  EXPECT_EQ(tally.progress().willNotStart, 0) << "all ten are still to end";
  tally.startingStopped();
  EXPECT_EQ(tally.progress().willNotStart, 6);
  EXPECT_EQ(tally.progress().failed, 1);
  tally.startingTools(true);
  EXPECT_TRUE(tally.progress().startingTools);
  tally.startingTools(false);
  EXPECT_FALSE(tally.progress().startingTools);
  tally.clear();
}

}  // namespace
