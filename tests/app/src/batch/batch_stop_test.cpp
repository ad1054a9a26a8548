// Stopping a run: first no further photo starts, then the running ones end
// and take what they wrote with them.
#include "app/src/batch/batch_stop.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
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
using testsupport::processesMentioning;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;

class BatchStopTest : public testing::Test {
 protected:
  // Three photos in a folder with no model folder yet; the run in progress.
  void startRun(FakeRembg::Options tool) {
    rembg.emplace(sandbox, QStringLiteral("bin"), tool);
    sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
    auto queue = std::make_shared<PhotoQueue>();
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      queue->append(File(photo(sandbox, QStringLiteral("trip/") + QString::fromLatin1(name))));
    // Options made apart: GCC 12 destroys a braced temporary inside a
    // co_await expression twice.
    BatchOptions options{.model = QStringLiteral("u2net"), .bound = 2, .stop = stop};
    toolkit::startTask([this, queue, options]() -> toolkit::Task<void> {
      outcome = co_await runBatch(queue, options);
    });
  }
  bool twoRunning() {
    // The tools' start wakes no event loop: look often.
    QTimer look;
    look.start(5);
    return testsupport::pumpEventsUntil([&] { return rembg->calls().size() == 2; },
                                        std::chrono::seconds(20));
  }
  bool ended() {
    return testsupport::pumpEventsUntil([&] { return outcome.has_value(); },
                                        std::chrono::seconds(20));
  }

  ToolSandbox sandbox;
  std::optional<FakeRembg> rembg;
  const std::shared_ptr<BatchStop> stop = std::make_shared<BatchStop>();
  std::optional<BatchOutcome> outcome;
};

TEST_F(BatchStopTest, StoppingStartsLetsTheRunningOnesFinish) {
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
  startRun({.sleepSeconds = 60, .writesPartialFirst = true});
  ASSERT_TRUE(twoRunning());
  const QString tool = rembg->executable();
  ASSERT_GE(processesMentioning(tool), 2);
  stop->endRunning();
  ASSERT_TRUE(ended()) << "the stopped tools ended the run at once";
  EXPECT_EQ(outcome->stopped, 2);
  EXPECT_EQ(outcome->notStarted, 1);
  EXPECT_EQ(outcome->done, 0);
  for (const BatchFailure& failure : outcome->failures)
    EXPECT_EQ(failure.reason, QStringLiteral("stopped while it ran"));
  EXPECT_EQ(processesMentioning(tool), 0);
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("trip/u2net"))))
      << "the half-written cut-outs and the folder this run made are gone";
}

TEST_F(BatchStopTest, EndingKeepsAFolderThatWasThereAndTheEarlierResultsInIt) {
  const QString earlier = sandbox.writeFile(QStringLiteral("trip/u2net/c.png"), "earlier result");
  startRun({.sleepSeconds = 60, .writesPartialFirst = true});
  ASSERT_TRUE(twoRunning());
  stop->endRunning();
  ASSERT_TRUE(ended());
  EXPECT_EQ(QDir(sandbox.path(QStringLiteral("trip/u2net")))
                .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("c.png")});
  QFile file(earlier);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "earlier result") << "a stopped re-run leaves the earlier result whole";
}

}  // namespace
