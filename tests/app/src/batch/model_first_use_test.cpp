// A model's first use: the tool fetches the model file, once.
#include <gtest/gtest.h>

#include <QDir>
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

// Gives each test a sandbox whose "models" folder is U2NET_HOME, empty at the start, so the test
// decides by writing or not writing u2net.onnx there whether the run has to fetch. The tests read
// the outcome, the runner's printed lines and the record of fetch notices together.
class ModelFirstUseTest : public testing::Test {
 protected:
  PhotoQueue threePhotos() {
    PhotoQueue photos;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      photos.append(File(photo(sandbox, QString::fromLatin1(name))));
    return photos;
  }
  // The bound equals the number of photos, so nothing but the wait for the model can keep the
  // three from starting together. The hook captures this and appends to the fixture's list, so the
  // fixture has to outlive the run.
  BatchOptions options() {
    return {.model = QStringLiteral("u2net"),
            .bound = 3,
            .hooks = {.onFetchingModel = [this](bool fetching) { fetchingShown << fetching; }}};
  }
  // The order of these members matters: the models folder is made inside the sandbox, and the
  // variable is set from that folder's path. Destruction goes the other way, so the variable is
  // put back before the sandbox goes.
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
  ASSERT_GE(lines.size(), 5) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lines[0],
            QStringLiteral("The model u2net is fetched with the first photo; the others start "
                           "once it is there."));
  // The first photo's cut ran alone (the fake fails a second fetch at once);
  // once it was over, the others started side by side.
  EXPECT_EQ(lines.mid(1, 3).filter(QStringLiteral("IN: ")).size(), 3)
      << lines.join(QLatin1Char('\n')).toStdString();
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
              QStringLiteral("rembg cannot download the model u2net (Failed to download "
                             "u2net.onnx: no network)"));
  EXPECT_EQ(fetchingShown, (QList<bool>{true, false}));
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("u2net"))))
      << "the model folder this run made, empty, is gone";
}

TEST_F(ModelFirstUseTest, AModelAlreadyThereStartsPhotosSideBySide) {
  sandbox.writeFile(QStringLiteral("models/u2net.onnx"), "model bytes");
  // The 0.2 seconds keep the first photo at work while the other two start, so that their IN lines
  // come before its OUT.
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.2, .fetchSeconds = 0.5});
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  StdoutCapture console;
  const auto outcome = runToEnd(threePhotos(), options());
  ASSERT_TRUE(outcome);
  const QStringList lines = runnerLines(console.take());
  // Three IN lines at the very front also rule out the fetch notice, which would have taken the
  // first place.
  EXPECT_EQ(lines.mid(0, 3).filter(QStringLiteral("IN: ")).size(), 3) << "no wait";
  EXPECT_TRUE(fetchingShown.isEmpty());
}

// The run asks for the model where the tool looks for it, and as the tool
// judges it: otherwise photos wait for a fetch that never comes, or fetch side
// by side.
TEST(ModelFirstUseWhereTest, TheRunWaitsExactlyWhenTheToolWillFetch) {
  struct Case {
    const char* name;
    std::optional<QByteArray> own;   // U2NET_HOME, relative to the sandbox
    std::optional<QByteArray> data;  // XDG_DATA_HOME, relative to the sandbox
    const char* modelFile;           // relative to the sandbox
    QByteArray modelBytes;
    bool waits;
    bool checksumsOff = false;  // MODEL_CHECKSUM_DISABLED set
  };
  const Case cases[] = {
      {"an empty model file is fetched again", QByteArray("models"), std::nullopt,
       "models/u2net.onnx", QByteArray(), true},
      {"an empty model file is used as it is with checksums off", QByteArray("models"),
       std::nullopt, "models/u2net.onnx", QByteArray(), false, true},
      {"a data folder set but empty is the working folder's", std::nullopt, QByteArray(),
       "work/.u2net/u2net.onnx", QByteArray("model bytes"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolSandbox sandbox;
    const auto inSandbox = [&](const std::optional<QByteArray>& relative) {
      if (!relative || relative->isEmpty()) return relative;
      return std::optional<QByteArray>(
          QFile::encodeName(sandbox.path(QString::fromUtf8(*relative))));
    };
    const ScopedEnvVar home{"HOME", QFile::encodeName(sandbox.makeDir(QStringLiteral("home")))};
    const ScopedEnvVar own{"U2NET_HOME", inSandbox(c.own)};
    const ScopedEnvVar data{"XDG_DATA_HOME", inSandbox(c.data)};
    const ScopedEnvVar rembgHome{"REMBG_HOME", std::nullopt};
    const ScopedEnvVar checksums{"MODEL_CHECKSUM_DISABLED",
                                 c.checksumsOff ? std::optional<QByteArray>("") : std::nullopt};
    const QString previous = QDir::currentPath();
    QDir::setCurrent(sandbox.makeDir(QStringLiteral("work")));
    sandbox.writeFile(QString::fromLatin1(c.modelFile), c.modelBytes);
    FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.2, .fetchSeconds = 0.5});
    sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
    PhotoQueue photos;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
      photos.append(File(photo(sandbox, QStringLiteral("trip/") + QString::fromLatin1(name))));
    QList<bool> fetchingShown;
    StdoutCapture console;
    const auto outcome = runToEnd(
        photos, {.model = QStringLiteral("u2net"),
                 .bound = 3,
                 .hooks = {.onFetchingModel = [&](bool fetching) { fetchingShown << fetching; }}});
    QDir::setCurrent(previous);
    ASSERT_TRUE(outcome);
    const QStringList lines = runnerLines(console.take());
    EXPECT_EQ(outcome->done, 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fetchingShown, (c.waits ? QList<bool>{true, false} : QList<bool>{}));
    // Waiting, the first photo's cut runs alone and the other two side by
    // side once it is over; else all three at once.
    EXPECT_EQ(rembg.mostAtOnce(), c.waits ? 2 : 3) << lines.join(QLatin1Char('\n')).toStdString();
  }
}

}  // namespace
