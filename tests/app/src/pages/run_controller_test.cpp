// The window's run controller with its world replaced: jobs and a folder walk
// whose answers the test hands in, so that it decides when each ends.
#include "app/src/pages/run_controller.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/pending.h"

namespace {

using testsupport::StdoutCapture;
using toolkit::File;

class RunControllerTest : public testing::Test {
 protected:
  RunControllerTest() {
    tools.lookUpTools = [] {
      return FoundTools{.rembg = QStringLiteral("/bin/rembg"),
                        .exiftool = QStringLiteral("/bin/exiftool")};
    };
    tools.modelFetched = [](const QString&, const QString&) { return true; };
    tools.now = [] { return qint64{0}; };
    tools.startJob = [this](const PhotoJob& job) {
      const QString path = job.params.sourceFile.path();
      started << path + QStringLiteral(" with ") + job.params.modelName;
      stops[path] = job.stop;
      return jobs[path].pending();
    };
  }

  std::unique_ptr<RunController> makeController() {
    return std::make_unique<RunController>(
        RunEvents{
            .onLookingThrough =
                [this](int counted) { told << QStringLiteral("looking, %1 counted").arg(counted); },
            .onRunStarted =
                [this](int photos, const RunTarget& target) {
                  told << QStringLiteral("run of %1 with %2%3")
                              .arg(photos)
                              .arg(target.model,
                                   target.tile ? QStringLiteral(" on a tile") : QString());
                },
            .onRemaining = [this](int left) { told << QStringLiteral("left %1").arg(left); },
            .onCollected =
                [this](const PhotoOutcome& photo, const RunTarget& target) {
                  told << QStringLiteral("collected %1 at %2%3")
                              .arg(photo.source().path())
                              .arg(photo.place())
                              .arg(target.tile ? QStringLiteral(" into tile %1").arg(*target.tile)
                                               : QString());
                },
            .onRunEnded =
                [this](RunReport ended) {
                  told << QStringLiteral("ended");
                  report = std::move(ended);
                }},
        RunSetup{.bound = [] { return 2; },
                 .tools = [this](int) { return tools; },
                 .walk =
                     [this](const GivenPaths& given) {
                       walked = given;
                       return walk.pending();
                     }});
  }

  // Ends the job of `path` as done and lets the run collect it.
  void finish(const QString& path) {
    jobs.at(path).complete(PhotoOutcome::done(File(path), File(path + QStringLiteral(".png"))));
    toolkit::Binding::instance().drainMicrotasks();
  }

  void answerWalk(CollectedPhotos found) {
    walk.complete(std::move(found));
    toolkit::Binding::instance().drainMicrotasks();
  }

  BatchTools tools;
  StdoutCapture console;
  std::map<QString, toolkit::Completer<PhotoOutcome>> jobs;
  std::map<QString, std::shared_ptr<const std::atomic<bool>>> stops;
  toolkit::Completer<CollectedPhotos> walk;
  std::optional<GivenPaths> walked;
  QStringList started;
  QStringList told;
  std::optional<RunReport> report;
  std::unique_ptr<RunController> controller = makeController();
};

TEST_F(RunControllerTest, PhotosGivenByNameRunAtOnceIntoNewTilesAndTheirReportTellsTheRest) {
  const LeftOut notHere{.path = QStringLiteral("https://x/y.jpg"),
                        .why = LeftOut::Why::notOnThisComputer};
  controller->takePaths({"/p/a.jpg", "/p/b.jpg"}, "u2net", {notHere});
  EXPECT_TRUE(controller->running());
  EXPECT_FALSE(walked) << "names alone need no walk";
  EXPECT_EQ(started, (QStringList{"/p/a.jpg with u2net", "/p/b.jpg with u2net"}));
  finish("/p/b.jpg");
  finish("/p/a.jpg");
  EXPECT_FALSE(controller->running());
  EXPECT_EQ(told, (QStringList{"run of 2 with u2net", "left 2", "collected /p/b.jpg at 1", "left 1",
                               "collected /p/a.jpg at 0", "left 0", "ended"}));
  ASSERT_TRUE(report);
  EXPECT_EQ(report->summary(),
            "All 2 photos done in less than a second. 1 item was left out: https://x/y.jpg is not "
            "a file on this computer.");
}

TEST_F(RunControllerTest, ATrysResultsGoToTheTileItCameFrom) {
  controller->run({File("/p/a.jpg")}, {}, RunTarget{.model = "silueta", .tile = 7});
  finish("/p/a.jpg");
  EXPECT_EQ(started, QStringList{"/p/a.jpg with silueta"});
  EXPECT_EQ(told, (QStringList{"run of 1 with silueta on a tile", "left 1",
                               "collected /p/a.jpg at 0 into tile 7", "left 0", "ended"}));
}

TEST_F(RunControllerTest, FoldersAreLookedThroughFirstAndWhatTheyHoldRuns) {
  const LeftOut dropped{.path = QStringLiteral("data:x"), .why = LeftOut::Why::notOnThisComputer};
  controller->takePaths({"/p/a.jpg", "/p/trip"}, "u2net", {dropped});
  EXPECT_EQ(told, QStringList{"looking, 1 counted"});
  ASSERT_TRUE(walked);
  EXPECT_EQ(walked->paths, (QStringList{"/p/a.jpg", "/p/trip"})) << "looked through in one walk";
  EXPECT_TRUE(started.isEmpty()) << "nothing runs before the walk ends";
  EXPECT_FALSE(controller->running());

  answerWalk({.photos = {File("/p/a.jpg"), File("/p/trip/b.jpg")},
              .missing = {"/p/gone"},
              .leftOut = {{.path = QStringLiteral("/p/trip/locked"),
                           .why = LeftOut::Why::cannotBeRead,
                           .isFolder = true}}});
  EXPECT_EQ(started, (QStringList{"/p/a.jpg with u2net", "/p/trip/b.jpg with u2net"}));
  finish("/p/a.jpg");
  finish("/p/trip/b.jpg");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->leftOutText(),
            "3 items were left out: data:x is not a file on this computer, gone is not there, "
            "locked/ cannot be read.")
      << "the drop's own first, then the walk's";
}

// No thread for the walk: the folders are not walked on the caller's thread
// instead, and nothing of the drop runs.
TEST_F(RunControllerTest, FoldersThatCannotBeLookedThroughFailAndNothingRuns) {
  controller->takePaths({"/p/a.jpg", "/p/trip", "/p/day 2"}, "u2net");
  walk.fail(std::make_exception_ptr(
      std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again))));
  toolkit::Binding::instance().drainMicrotasks();
  EXPECT_TRUE(started.isEmpty());
  EXPECT_FALSE(controller->running());
  EXPECT_EQ(told, (QStringList{"looking, 1 counted", "ended"}));
  ASSERT_TRUE(report);
  EXPECT_EQ(report->failureList(),
            "/p/trip: the folders could not be looked through: no thread could be started\n"
            "/p/day 2: the folders could not be looked through: no thread could be started");
  EXPECT_EQ(report->summary(),
            "0 of 3 photos done in less than a second. 2 failed. 1 not started.");
}

TEST_F(RunControllerTest, AWalkStoppedStartsNothingWhateverItFound) {
  controller->takePaths({"/p/trip"}, "u2net");
  controller->stopLookingThrough();
  ASSERT_TRUE(walked);
  EXPECT_TRUE(walked->stop->load()) << "the walk is told to end early";
  answerWalk({.photos = {File("/p/trip/b.jpg")}});
  EXPECT_TRUE(started.isEmpty());
  EXPECT_EQ(told, QStringList{"looking, 0 counted"});
  EXPECT_FALSE(report);
}

TEST_F(RunControllerTest, EndingTheRunEndsItsJobsAndIsRefusedWhenNoneRuns) {
  EXPECT_FALSE(controller->endRunning());
  controller->run({File("/p/a.jpg")}, {}, RunTarget{.model = "u2net"});
  ASSERT_TRUE(stops.at("/p/a.jpg"));
  EXPECT_FALSE(stops.at("/p/a.jpg")->load());
  EXPECT_TRUE(controller->endRunning());
  EXPECT_TRUE(stops.at("/p/a.jpg")->load()) << "the running job sees the stop";
  finish("/p/a.jpg");
  EXPECT_FALSE(controller->running());
}

// The run keeps going when the controller goes (the window closed), and
// tells nobody.
TEST_F(RunControllerTest, ARunOutlivesItsControllerAndTellsNothingAfter) {
  controller->run({File("/p/a.jpg")}, {}, RunTarget{.model = "u2net"});
  controller.reset();
  told.clear();
  finish("/p/a.jpg");
  EXPECT_TRUE(told.isEmpty());
  EXPECT_FALSE(report);
  EXPECT_TRUE(console.take().contains("OUT: /p/a.jpg")) << "the run itself went to its end";
}

}  // namespace
