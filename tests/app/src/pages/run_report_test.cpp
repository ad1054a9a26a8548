#include "app/src/pages/run_report.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

QList<LeftOut> notPhotos(const QStringList& names) {
  QList<LeftOut> items;
  for (const QString& name : names)
    items << LeftOut{.path = QStringLiteral("/photos/") + name, .why = LeftOut::Why::notAPhoto};
  return items;
}

TEST(RunReportTest, TheSummarySaysWhatHappenedToEveryPhoto) {
  const std::vector<BatchFailure> oneFailure = {{"/p/x.jpg", "rembg exited with 1"}};
  struct Case {
    RunReport report;
    QString summary;
  };
  const Case cases[] = {
      {{.photos = 4, .done = 4, .elapsedMs = 12'400}, "All 4 photos done in 12 s. None failed."},
      {{.photos = 1, .done = 1, .elapsedMs = 300},
       "The photo is done in less than a second. None failed."},
      {{.photos = 5, .done = 4, .elapsedMs = 125'000, .failures = oneFailure},
       "4 of 5 photos done in 2 min 5 s. 1 failed."},
      {{.photos = 3, .done = 0, .notStarted = 3},
       "0 of 3 photos done in less than a second. 3 not started."},
      {{.photos = 0}, "No photos in that drop."},
      // What the drop held besides photos is told too.
      {{.photos = 2, .done = 2, .elapsedMs = 3'000, .leftOut = notPhotos({"notes.txt"})},
       "All 2 photos done in 3 s. 1 item was left out: notes.txt is not a photo."},
      {{.photos = 0, .leftOut = notPhotos({"a.txt", "b.mov", "c.pdf"})},
       "No photos in that drop: 3 items were left out: a.txt is not a photo, b.mov is not a "
       "photo, c.pdf is not a photo."},
      // Beside failures the failure list tells it: the line must fit.
      {{.photos = 5,
        .done = 4,
        .elapsedMs = 125'000,
        .failures = oneFailure,
        .leftOut = notPhotos({"a.txt", "b.mov"})},
       "4 of 5 photos done in 2 min 5 s. 1 failed."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.report.summary(), c.summary);
    EXPECT_EQ(c.report.outcomeText(), c.summary) << "nothing looks doubtful";
  }
}

// Folders that could not be looked through fail as the photos of a run do;
// the photos named beside them never start.
TEST(RunReportTest, FoldersThatCouldNotBeLookedThroughAreFailuresOfARunThatNeverBegan) {
  const RunReport report = RunReport::notLookedThrough({"/p/trip", "/p/day 2"}, 1, "no luck");
  EXPECT_EQ(report.summary(), "0 of 3 photos done in less than a second. 2 failed. 1 not started.");
  EXPECT_EQ(report.failureList(),
            "/p/trip: the folders could not be looked through: no luck\n"
            "/p/day 2: the folders could not be looked through: no luck");
  EXPECT_TRUE(report.resultFolders.isEmpty());
}

TEST(RunReportTest, AfterStopThePhotosItEndedOrNeverStartedAreToldAsStopped) {
  const std::vector<BatchFailure> failures = {{"/p/x.jpg", "rembg exited with 1"},
                                              {"/p/y.jpg", "stopped while it ran"},
                                              {"/p/z.jpg", "stopped while it ran"}};
  struct Case {
    const char* what;
    RunReport report;
    QString summary;
  };
  const Case cases[] = {
      {"ended, never started and failed apart",
       {.photos = 10,
        .done = 3,
        .notStarted = 4,
        .elapsedMs = 12'000,
        .failures = failures,
        .stopped = 2,
        .stoppedByPerson = true},
       "3 of 10 photos done in 12 s. 1 failed. 6 stopped."},
      {"stopped between photos",
       {.photos = 5, .done = 2, .notStarted = 3, .elapsedMs = 4'000, .stoppedByPerson = true},
       "2 of 5 photos done in 4 s. 3 stopped."},
      {"a stop that came after the last photo stopped nothing",
       {.photos = 2, .done = 2, .elapsedMs = 4'000, .stoppedByPerson = true},
       "All 2 photos done in 4 s. None failed."},
      {"ended by quitting: failures as ever",
       {.photos = 3,
        .done = 1,
        .elapsedMs = 1'000,
        .failures = {failures[1], failures[2]},
        .stopped = 2},
       "1 of 3 photos done in 1 s. 2 failed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.report.summary(), c.summary);
  }
}

TEST(RunReportTest, TheOutcomeCountsDoubtfulCutOutsLast) {
  const std::vector<BatchFailure> oneFailure = {{"/p/x.jpg", "rembg exited with 1"}};
  struct Case {
    RunReport report;
    QString outcome;
  };
  const Case cases[] = {
      {{.photos = 4, .done = 4, .elapsedMs = 12'400, .doubtful = 1},
       "All 4 photos done in 12 s. None failed. 1 looks doubtful."},
      {{.photos = 5, .done = 4, .elapsedMs = 125'000, .failures = oneFailure, .doubtful = 2},
       "4 of 5 photos done in 2 min 5 s. 1 failed. 2 look doubtful."},
      {{.photos = 3,
        .done = 3,
        .elapsedMs = 3'000,
        .leftOut = notPhotos({"a.txt", "b.mov"}),
        .doubtful = 3},
       "All 3 photos done in 3 s. 2 items were left out: a.txt is not a photo, b.mov is not a "
       "photo. 3 look doubtful."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.report.outcomeText(), c.outcome);
    EXPECT_FALSE(c.report.summary().contains(QStringLiteral("doubtful")));
  }
}

TEST(RunReportTest, OpenFolderOpensTheResultFolderOrTheOneThatHoldsThemAll) {
  const struct {
    QStringList resultFolders;
    QString opened;
  } cases[] = {
      {{}, ""},
      {{"/p/trip/u2net"}, "/p/trip/u2net"},
      {{"/p/trip/u2net", "/p/trip/day 2/u2net"}, "/p/trip"},
      {{"/p/trip/day 2/u2net", "/p/trip/day 20/u2net"}, "/p/trip"},
      {{"/p/a/u2net", "/q/u2net"}, "/"},
  };
  for (const auto& c : cases) {
    const RunReport report{.resultFolders = c.resultFolders};
    EXPECT_EQ(report.folderToOpen(), c.opened) << c.resultFolders.join(", ").toStdString();
  }
}

TEST(RunReportTest, DurationsForPeople) {
  // The rows sit on both sides of a change of unit, such as 59'999 and 60'000. From an hour up the
  // seconds are dropped: 3'723'456 ms is 1 h 2 min 3 s and reads 1 h 2 min.
  const std::pair<qint64, const char*> cases[] = {
      {0, "less than a second"}, {999, "less than a second"}, {1'000, "1 s"},
      {59'999, "59 s"},          {60'000, "1 min 0 s"},       {3'723'456, "1 h 2 min"}};
  for (const auto& [ms, text] : cases)
    EXPECT_EQ(RunReport::durationText(ms), QString::fromUtf8(text)) << ms;
}

TEST(RunReportTest, TheCopiedListHasEveryFailureOnALineOfItsOwn) {
  const RunReport report{.photos = 3,
                         .done = 1,
                         .failures = {{"/p/a b.jpg", "rembg exited with 1: no"},
                                      {"/p/c.jpg", "stopped while it ran"}}};
  // No newline follows the last failure, and a colon inside a reason passes through unchanged.
  EXPECT_EQ(report.failureList(),
            QStringLiteral("/p/a b.jpg: rembg exited with 1: no\n/p/c.jpg: stopped while it ran"));
}

}  // namespace
