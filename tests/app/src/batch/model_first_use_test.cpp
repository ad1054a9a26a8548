// A model's first use: the tool fetches the model file, once.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/src/batch/batch_runner.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/scoped_env.h"
#include "tests/support/stdout_capture.h"

namespace {

using namespace batchtest;
using testsupport::FakeRembg;
using testsupport::ScopedEnvVar;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;

class ModelFirstUseTest : public testing::Test {
 protected:
  std::shared_ptr<PhotoQueue> threePhotos() {
    auto queue = std::make_shared<PhotoQueue>();
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      queue->append(File(photo(sandbox, QString::fromLatin1(name))));
    return queue;
  }
  BatchOptions options() {
    return {.model = QStringLiteral("u2net"), .bound = 3, .onFetchingModel = [this](bool fetching) {
              fetchingShown << fetching;
            }};
  }
  ToolSandbox sandbox;
  const QString models = sandbox.makeDir(QStringLiteral("models"));
  const ScopedEnvVar home{"U2NET_HOME", QFile::encodeName(models)};
  QList<bool> fetchingShown;
};

TEST_F(ModelFirstUseTest, TheFirstPhotoRunsAloneUntilTheModelIsThere) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.fetchSeconds = 0.5});
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  StdoutCapture console;
  const auto outcome = runToEnd(threePhotos(), options());
  ASSERT_TRUE(outcome);
  const QStringList lines = runnerLines(console.take());
  // Without the wait all three would fetch at once, and the fake fails all but one.
  EXPECT_TRUE(outcome->failures.empty()) << outcome->failures.front().reason.toStdString();
  EXPECT_EQ(outcome->done, 3);
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0],
            QStringLiteral("The model u2net is fetched with the first photo; the others start "
                           "once it is there."));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("IN: ")));
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("OUT: "))) << "the first photo ran alone";
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("IN: ")) &&
              lines[4].startsWith(QStringLiteral("IN: ")))
      << "then the others ran side by side: " << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(fetchingShown, (QList<bool>{true, false}));
  EXPECT_TRUE(QFileInfo(models + QStringLiteral("/u2net.onnx")).isFile());
}

TEST_F(ModelFirstUseTest, AFailedFetchFailsThePhotoWithTheToolsMessageAndTheRunGoesOn) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.fetchFails = true});
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  StdoutCapture console;
  const auto outcome = runToEnd(threePhotos(), options());
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->collected, 3);
  ASSERT_EQ(outcome->failures.size(), 3u);
  for (const BatchFailure& failure : outcome->failures)
    EXPECT_EQ(failure.reason,
              QStringLiteral("rembg exited with 1: Failed to download u2net.onnx: no network"));
  EXPECT_EQ(fetchingShown, (QList<bool>{true, false}));
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("u2net"))))
      << "the model folder this run made, empty, is gone";
}

TEST_F(ModelFirstUseTest, AModelAlreadyThereStartsPhotosSideBySide) {
  QFile(models + QStringLiteral("/u2net.onnx")).open(QIODevice::WriteOnly);
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.2, .fetchSeconds = 0.5});
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  StdoutCapture console;
  const auto outcome = runToEnd(threePhotos(), options());
  ASSERT_TRUE(outcome);
  const QStringList lines = runnerLines(console.take());
  EXPECT_EQ(lines.mid(0, 3).filter(QStringLiteral("IN: ")).size(), 3) << "no wait";
  EXPECT_TRUE(fetchingShown.isEmpty());
}

}  // namespace
