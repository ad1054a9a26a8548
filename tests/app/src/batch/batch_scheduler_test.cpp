// The scheduler with another kind of job plugged in through BatchTools: jobs
// whose outcomes the test hands in, so that it decides when each ends and how
// many the tools can take at once.
#include "app/src/batch/batch_scheduler.h"

#include <gtest/gtest.h>
#include <thread>

#include <QStringList>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/src/batch/batch_runner.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/support/event_pump.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/pending.h"

namespace {

using batchtest::queueOf;
using testsupport::StdoutCapture;
using toolkit::File;

class BatchSchedulerTest : public testing::Test {
 protected:
  BatchSchedulerTest() {
    tools.lookUpTools = [] {
      return FoundTools{.rembg = QStringLiteral("/bin/rembg"),
                        .exiftool = QStringLiteral("/bin/exiftool")};
    };
    tools.modelFetched = [](const QString&, const QString&) { return true; };
    tools.now = [] { return qint64{0}; };
    tools.capacity = [this] { return capacity; };
    tools.startJob = [this](const PhotoJob& job) {
      const QString path = job.params.sourceFile.path();
      if (path.endsWith(QStringLiteral("cannot-start.jpg")))
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      started << path;
      cutOvers[path] = job.cutOver;
      // A path given twice: its second job once the first has ended.
      toolkit::Completer<PhotoOutcome>& completer = jobs[path];
      if (completer.isCompleted()) completer = toolkit::Completer<PhotoOutcome>();
      return completer.pending();
    };
  }

  BatchOptions options(int bound) {
    return {
        .tools = tools,
        .model = QStringLiteral("u2net"),
        .bound = bound,
        .hooks = {
            .onRunStarted = [this](int photos) { told << QStringLiteral("start %1").arg(photos); },
            .onRemaining = [this](int left) { told << QStringLiteral("left %1").arg(left); },
            .onToolMissing = [this](int left) { told << QStringLiteral("missing %1").arg(left); },
            .onFetchingModel =
                [this](bool fetching) { told << QStringLiteral("fetching %1").arg(fetching); },
            .onStartingTools =
                [this](bool starting) { told << QStringLiteral("starting %1").arg(starting); },
            .onStarted = [this](const File& f) { told << QStringLiteral("in ") + f.path(); },
            .onCollected =
                [this](const PhotoOutcome& photo) {
                  ++collected;
                  collectedPhotos.push_back(photo);
                  told << QStringLiteral("out ") + photo.source().path() +
                              (photo.succeeded() ? QString() : QStringLiteral(" failed"));
                },
            .onRunEnded =
                [this](const BatchOutcome& outcome) {
                  told << QStringLiteral("end %1").arg(outcome.collected);
                }}};
  }

  void start(const QStringList& paths, int bound) {
    toolkit::startTask(
        [this, photos = queueOf(paths), run = options(bound)]() -> toolkit::Task<void> {
          outcome = co_await scheduleBatch(photos, run);
        });
  }

  // Ends the job of `path` as done, or failed with rembg's `failure`, and lets
  // the run collect it.
  void finish(const QString& path, const QString& failure = {}) {
    const int before = collected;
    jobs.at(path).complete(
        failure.isEmpty()
            ? PhotoOutcome::done(File(path), File(path + QStringLiteral(".png")))
            : PhotoOutcome::failed(File(path), PhotoStep::cutOut,
                                   ToolFailure{ToolFailureKind::toolFailed, failure}));
    // Completed outside any event, as no job of the program's is: the run
    // resumes once the microtasks run.
    toolkit::Binding::instance().drainMicrotasks();
    EXPECT_EQ(collected, before + 1);
  }

  // Tells that the cut of `path` is over, as its job does from its thread,
  // and lets the run hear it.
  void cutOver(const QString& path) {
    std::thread(cutOvers.at(path)).join();
    testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(20));
  }

  // Ends the job of `path` with an exception, as a fault of the program would.
  void failJob(const QString& path, std::exception_ptr thrown) {
    jobs.at(path).fail(std::move(thrown));
    toolkit::Binding::instance().drainMicrotasks();
  }

  BatchTools tools;
  std::map<QString, std::function<void()>> cutOvers;
  int capacity = 99;
  int collected = 0;
  std::vector<PhotoOutcome> collectedPhotos;
  std::map<QString, toolkit::Completer<PhotoOutcome>> jobs;
  QStringList started;
  QStringList told;
  std::optional<BatchOutcome> outcome;
};

TEST_F(BatchSchedulerTest, StartsWithinTheToolsCapacityEvenWhenItFallsDuringTheRun) {
  start({"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg", "/p/e.jpg"}, 3);
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"})) << "the bound holds";

  capacity = 1;  // the tools can take fewer now
  finish("/p/a.jpg");
  finish("/p/b.jpg");
  EXPECT_EQ(started.size(), 3) << "two still run: none starts above the capacity";
  finish("/p/c.jpg");
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"}));

  capacity = 0;  // none at all would stall the run: one still runs at a time
  finish("/p/d.jpg");
  EXPECT_EQ(started.size(), 5);
  finish("/p/e.jpg");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->done, 5);
}

// The bound counts cuts: a photo whose cut is over copies its EXIF while the
// next photo's cut starts.
TEST_F(BatchSchedulerTest, APhotoWhoseCutIsOverGivesItsPlaceToTheNext) {
  tools.startsWorkers = [] { return true; };
  start({"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"}, 2);
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg"}));
  cutOver("/p/b.jpg");
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}));
  EXPECT_TRUE(told.contains(QStringLiteral("starting 0"))) << "the tools have started";
  EXPECT_FALSE(told.contains(QStringLiteral("out /p/b.jpg")));
  cutOver("/p/b.jpg");
  EXPECT_EQ(started.size(), 3) << "a second word of the same cut counts for nothing";
  finish("/p/b.jpg");
  EXPECT_EQ(started.size(), 3) << "its place was given when its cut ended";
  finish("/p/a.jpg");
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"}));
  cutOver("/p/c.jpg");
  finish("/p/c.jpg");
  finish("/p/d.jpg");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->done, 4);
}

TEST_F(BatchSchedulerTest, APhotoWithTheSameResultWaitsUntilTheFirstIsCollected) {
  start({"/p/a.jpg", "/p/a.jpg", "/p/b.jpg"}, 1);
  EXPECT_EQ(started, QStringList{"/p/a.jpg"});
  cutOver("/p/a.jpg");
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg"}))
      << "a second a.jpg would write the result whose EXIF is still being copied";
  finish("/p/a.jpg");
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg"})) << "b still cuts: the bound holds";
  cutOver("/p/b.jpg");
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/a.jpg"}));
  finish("/p/b.jpg");
  finish("/p/a.jpg");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->done, 3);
}

TEST_F(BatchSchedulerTest, TakesThePhotosInTheOrderGivenAndTellsTheirFailuresSo) {
  start({"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"}, 2);
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg"}));
  finish("/p/b.jpg", "b failed");
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}));
  finish("/p/a.jpg", "a failed");
  EXPECT_EQ(started, (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"}));
  finish("/p/d.jpg", "d failed");
  finish("/p/c.jpg");
  ASSERT_TRUE(outcome);
  QStringList failed;
  for (const BatchFailure& failure : outcome->failures)
    failed << failure.path + ": " + failure.reason;
  EXPECT_EQ(failed, (QStringList{"/p/a.jpg: a failed", "/p/b.jpg: b failed", "/p/d.jpg: d failed"}))
      << "in the order given, not the order they ended";
}

TEST_F(BatchSchedulerTest, TellsEachEventInOrderAndWritesNothingItself) {
  bool fetched = false;
  tools.modelFetched = [&](const QString&, const QString&) { return fetched; };
  tools.startsWorkers = [] { return true; };
  StdoutCapture console;
  start({"/p/a.jpg", "/p/b.jpg"}, 2);
  fetched = true;  // the first photo brings the model
  finish("/p/a.jpg");
  finish("/p/b.jpg", "no luck");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(told, (QStringList{"start 2", "left 2", "fetching 1", "starting 1", "in /p/a.jpg",
                               "starting 0", "out /p/a.jpg", "fetching 0", "left 1", "in /p/b.jpg",
                               "out /p/b.jpg failed", "left 0", "end 2"}));
  EXPECT_EQ(console.take(), QByteArray()) << "the console's lines are the reporter's";
}

TEST_F(BatchSchedulerTest, AMissingToolLeavesEveryPhotoOutAndSaysSoOnce) {
  tools.lookUpTools = [] {
    return FoundTools{.rembg = ToolFailure{ToolFailureKind::toolMissing, QStringLiteral("hint")},
                      .exiftool = QStringLiteral("/bin/exiftool")};
  };
  tools.startsWorkers = [] { return true; };  // none to start with no photo to run
  start({"/p/a.jpg", "/p/b.jpg"}, 2);
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(started.isEmpty());
  EXPECT_EQ(outcome->notStarted, 2);
  EXPECT_EQ(told, (QStringList{"start 2", "left 2", "missing 2", "left 0", "end 0"}));
}

// What a job throws, whether as it starts or while it runs, is a fault of the
// program: the photo fails with it as an internal failure, and the run goes on.
TEST_F(BatchSchedulerTest, AJobThatThrowsIsAFailedPhotoOfAnInternalFaultAndTheRunGoesOn) {
  start({"/p/cannot-start.jpg", "/p/a.jpg", "/p/b.jpg"}, 1);
  failJob("/p/a.jpg", std::make_exception_ptr(std::runtime_error("the list\nwas   empty")));
  finish("/p/b.jpg");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->done, 1);
  const QString cannotStart = QString::fromStdString(
      std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)).what());
  QStringList failed;
  for (const BatchFailure& failure : outcome->failures)
    failed << failure.path + ": " + failure.reason;
  EXPECT_EQ(failed, (QStringList{"/p/cannot-start.jpg: " + cannotStart.simplified(),
                                 "/p/a.jpg: the list was empty"}));
  ASSERT_EQ(collectedPhotos.size(), 3u);
  for (std::size_t at : {0u, 1u}) {
    SCOPED_TRACE(collectedPhotos[at].source().path().toStdString());
    EXPECT_EQ(collectedPhotos[at].kind(), PhotoOutcome::Kind::failed);
    ASSERT_NE(collectedPhotos[at].cause(), nullptr);
    EXPECT_EQ(collectedPhotos[at].cause()->kind, ToolFailureKind::internal);
  }
}

// The window and the command line run through runBatch: the console's lines
// come from the reporter it joins before the caller's hooks.
TEST_F(BatchSchedulerTest, RunBatchWritesTheConsoleLinesBeforeTheCallersHooksHearOfThem) {
  StdoutCapture console;
  QStringList seenWhenStarted;
  BatchOptions run = options(1);
  run.hooks.onStarted = [&](const File&) {
    seenWhenStarted = batchtest::runnerLines(console.take());
  };
  toolkit::startTask([&, photos = queueOf({"/p/a.jpg"})]() -> toolkit::Task<void> {
    outcome = co_await runBatch(photos, run);
  });
  EXPECT_EQ(seenWhenStarted, QStringList{"IN: /p/a.jpg"});
  StdoutCapture rest;
  finish("/p/a.jpg", "no luck");
  ASSERT_TRUE(outcome);
  EXPECT_EQ(batchtest::runnerLines(rest.take()),
            (QStringList{"FAILED: /p/a.jpg: no luck", "OUT: /p/a.jpg", "TIME"}));
}

}  // namespace
