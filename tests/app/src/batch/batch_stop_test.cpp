// Stopping a run: first no further photo starts, then the running ones end
// and take what they wrote with them.
#include "app/src/batch/batch_stop.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include "app/src/batch/batch_runner.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/support/event_pump.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/processes.h"
#include "tests/support/stdout_capture.h"

namespace {

using namespace batchtest;
using testsupport::FakeRembg;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;

// Stops real runs halfway and checks what is left: the outcome's counts, the tool processes and
// the files. Most tests follow one path: startRun begins three photos with two slots, twoRunning
// waits until both tools have been called, a method of the shared BatchStop is called, and ended
// waits for the outcome that the task stores in the fixture. The stop must not come before
// twoRunning has returned true, or the counts of stopped and unstarted photos would depend on
// timing. Long tool sleeps keep a run from ending by itself before the stop reaches it.
class BatchStopTest : public testing::Test {
 protected:
  // Three photos in a folder with no model folder yet; the run in progress.
  void startRun(FakeRembg::Options tool) {
    // Made here and not with the fixture, because each test gives the tool its own behaviour.
    rembg.emplace(sandbox, QStringLiteral("bin"), tool);
    sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
    PhotoQueue photos;
    // The run takes from the end, so c and b fill the two slots and a is the one left waiting.
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      photos.append(File(photo(sandbox, QStringLiteral("trip/") + QString::fromLatin1(name))));
    // Options made apart: GCC 12 destroys a braced temporary inside a
    // co_await expression twice.
    BatchOptions options{.model = QStringLiteral("u2net"), .bound = 2, .stop = stop};
    // The photos and options are captured by value because startRun returns while the run is still
    // going; the outcome goes to a member for the same reason.
    toolkit::startTask([this, photos, options]() -> toolkit::Task<void> {
      outcome = co_await runBatch(photos, options);
    });
  }
  bool twoRunning() {
    // The tools' start wakes no event loop: look often.
    QTimer look;
    // Each tick wakes the loop, so the condition is looked at again about every 5 ms.
    look.start(5);
    return testsupport::pumpEventsUntil([&] { return rembg->calls().size() == 2; },
                                        std::chrono::seconds(20));
  }
  bool ended() {
    return testsupport::pumpEventsUntil([&] { return outcome.has_value(); },
                                        std::chrono::seconds(20));
  }

  // Destroyed after the fake tool, which is declared below it and works inside it.
  ToolSandbox sandbox;
  std::optional<FakeRembg> rembg;
  const std::shared_ptr<BatchStop> stop = std::make_shared<BatchStop>();
  std::optional<BatchOutcome> outcome;
};

TEST_F(BatchStopTest, StoppingStartsLetsTheRunningOnesFinish) {
  // Half a second leaves time to call the stop while both tools run. If one ended first, its slot
  // would go to the third photo.
  startRun({.sleepSeconds = 0.5});
  ASSERT_TRUE(twoRunning());
  stop->stopStarting();
  ASSERT_TRUE(ended());
  EXPECT_EQ(outcome->done, 2);
  EXPECT_EQ(outcome->notStarted, 1);
  EXPECT_EQ(rembg->calls().size(), 2);
  EXPECT_EQ(QDir(sandbox.path(QStringLiteral("trip/u2net"))).entryList(QDir::Files).size(), 2);
}

TEST_F(BatchStopTest, EndingTheRunningOnesLeavesNoToolNoPartialFileAndNoEmptyFolder) {
  // A sleep of 60 s outlasts the 20 s that ended() waits, so a run that ends in time was stopped
  // and did not simply finish.
  startRun({.sleepSeconds = 60, .writesPartialFirst = true});
  ASSERT_TRUE(twoRunning());
  // Shows that the processes are alive now, which gives the check that none is running afterwards
  // its meaning.
  ASSERT_GE(rembg->running(), 2);
  stop->endRunning();
  ASSERT_TRUE(ended()) << "the stopped tools ended the run at once";
  EXPECT_EQ(outcome->stopped, 2);
  EXPECT_EQ(outcome->notStarted, 1);
  EXPECT_EQ(outcome->done, 0);
  for (const BatchFailure& failure : outcome->failures)
    EXPECT_EQ(failure.reason, QStringLiteral("stopped while it ran"));
  EXPECT_TRUE(rembg->noneRunningWithin()) << "a tool, or a process it started, was left running";
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("trip/u2net"))))
      << "the half-written cut-outs and the folder this run made are gone";
}

TEST_F(BatchStopTest, EndingKeepsAFolderThatWasThereAndTheEarlierResultsInIt) {
  // c.jpg is among the first two photos started, so its result is being made again when the stop
  // comes. The folder exists before the run, so the run did not make it and must not remove it.
  const QString earlier = sandbox.writeFile(QStringLiteral("trip/u2net/c.png"), "earlier result");
  startRun({.sleepSeconds = 60, .writesPartialFirst = true});
  ASSERT_TRUE(twoRunning());
  stop->endRunning();
  ASSERT_TRUE(ended());
  // Hidden files are included, so a leftover work file beside the earlier result would show in the
  // list.
  EXPECT_EQ(QDir(sandbox.path(QStringLiteral("trip/u2net")))
                .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("c.png")});
  QFile file(earlier);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "earlier result") << "a stopped re-run leaves the earlier result whole";
}

TEST_F(BatchStopTest, AToolThatIgnoresTheStopIsKilledAfterAGrace) {
  startRun({.sleepSeconds = 60, .writesPartialFirst = true, .ignoresTerm = true});
  ASSERT_TRUE(twoRunning());
  QElapsedTimer clock;
  clock.start();
  stop->endRunning();
  ASSERT_TRUE(ended()) << "\"Stopping...\" never ended";
  // The tool ignores the polite request, so the run cannot end before the grace has passed and the
  // kill follows. The 200 ms taken off allow for timers that are not exact.
  EXPECT_GE(clock.elapsed(), BatchStop::kGraceMs - 200) << "killed before it was asked";
  EXPECT_EQ(outcome->stopped, 2);
  EXPECT_TRUE(rembg->noneRunningWithin());
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("trip/u2net"))));
}

TEST_F(BatchStopTest, KillingEndsAToolThatIgnoresTheStopAtOnce) {
  startRun({.sleepSeconds = 60, .writesPartialFirst = true, .ignoresTerm = true});
  ASSERT_TRUE(twoRunning());
  QElapsedTimer clock;
  clock.start();
  stop->killRunning();
  ASSERT_TRUE(ended());
  // The same stubborn tool as in the test above, but here the end comes within the grace, so
  // killRunning did not wait it out.
  EXPECT_LT(clock.elapsed(), BatchStop::kGraceMs);
  EXPECT_TRUE(rembg->noneRunningWithin());
}

// Two runs at once (the window's, and a run on another folder): stopping one
// ends its tools only.
TEST_F(BatchStopTest, AStopEndsOnlyItsOwnRunsTools) {
  startRun({.sleepSeconds = 60, .writesPartialFirst = true});
  ASSERT_TRUE(twoRunning());
  // The second run gets its own stop object; sharing the fixture's would end both runs together.
  const auto otherStop = std::make_shared<BatchStop>();
  const PhotoQueue other{File(photo(sandbox, QStringLiteral("elsewhere/x.jpg")))};
  BatchOptions options{.model = QStringLiteral("u2net"), .bound = 1, .stop = otherStop};
  std::optional<BatchOutcome> otherOutcome;
  // The outcome is captured by reference, so the test has to see this run end before the local
  // variable goes away.
  toolkit::startTask([other, options, &otherOutcome]() -> toolkit::Task<void> {
    otherOutcome = co_await runBatch(other, options);
  });
  QTimer look;
  look.start(5);
  // Both runs use the same fake, so its calls add up: two from the first run and one from this.
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return rembg->calls().size() == 3; },
                                           std::chrono::seconds(20)));

  stop->endRunning();
  ASSERT_TRUE(ended());
  EXPECT_EQ(outcome->stopped, 2);
  // The photo's path in a process's command line identifies the other run's tool, which must still
  // be there.
  EXPECT_EQ(testsupport::processesMentioning(sandbox.path(QStringLiteral("elsewhere/x.jpg"))), 1)
      << "the other run's tool was ended too";
  EXPECT_FALSE(otherOutcome.has_value());

  otherStop->endRunning();
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return otherOutcome.has_value(); },
                                           std::chrono::seconds(20)));
  EXPECT_EQ(otherOutcome->stopped, 1);
  EXPECT_TRUE(rembg->noneRunningWithin());
}

// Two programs on one folder: a run stopped while another has just begun a
// photo in the model folder the first one made. The first removes the folders
// it made and left empty, but not that one, whose photo then gets its result.
TEST_F(BatchStopTest, AModelFolderAnotherRunBeganToUseStays) {
  // Two seconds are enough for the runs to overlap, yet short enough for the second run's tool to
  // finish by itself within the wait below.
  startRun({.sleepSeconds = 2});
  ASSERT_TRUE(twoRunning());
  const QString late = photo(sandbox, QStringLiteral("trip/d.jpg"));
  // No stop is set, so this run ends only when its photo does, as a separate program's would.
  BatchOptions options{.model = QStringLiteral("u2net"), .bound = 1};
  std::optional<BatchOutcome> otherOutcome;
  toolkit::startTask(
      [photos = PhotoQueue{File(late)}, options, &otherOutcome]() -> toolkit::Task<void> {
        otherOutcome = co_await runBatch(photos, options);
      });
  QTimer look;
  look.start(5);
  // The third call means the other run's tool has started, so that run already counts on the
  // folder trip/u2net being there.
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return rembg->calls().size() == 3; },
                                           std::chrono::seconds(20)));

  stop->endRunning();  // the other tool has written nothing yet
  ASSERT_TRUE(ended());
  EXPECT_EQ(outcome->stopped, 2);
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return otherOutcome.has_value(); },
                                           std::chrono::seconds(20)));
  // The message reads the first failure only if there is one, as the list is empty when the photo
  // succeeded.
  EXPECT_EQ(otherOutcome->done, 1)
      << (otherOutcome->failures.empty() ? std::string()
                                         : otherOutcome->failures[0].reason.toStdString());
  EXPECT_TRUE(QFileInfo(sandbox.path(QStringLiteral("trip/u2net/d.png"))).size() > 0);
}

}  // namespace

namespace {

// What the tools keep between photos ends with a stop that ended the run's
// photos, and only then: a run that ended of itself, or after a stop that
// only stopped starting, keeps its warm workers for the next run.
TEST(BatchStopKeptToolsTest, EndsThemOnlyAfterAStopThatEndedTheRunning) {
  struct Case {
    const char* name;
    void (*stop)(BatchStop&);
    int ended;
  };
  const Case cases[] = {
      {"no stop", [](BatchStop&) {}, 0},
      {"starting stopped", [](BatchStop& stop) { stop.stopStarting(); }, 0},
      {"running ended", [](BatchStop& stop) { stop.endRunning(); }, 1},
      {"running killed", [](BatchStop& stop) { stop.killRunning(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchStop stop;
    c.stop(stop);
    int ended = 0;
    stop.finished([&] { ++ended; });
    EXPECT_EQ(ended, c.ended);
  }
}

}  // namespace
