// The program ended from outside while it works: a logout's SIGTERM or a
// closed terminal's SIGHUP. It winds down as "Stop and quit" does and exits
// with the status a shell expects of a program ended by that signal.
#include <signal.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>

#include "tests/host/running_cutwell.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/qt_printers.h"
#include "tests/support/scoped_env.h"

namespace {

using testsupport::FakeRembg;
using testsupport::RunningCutwell;
using testsupport::Sandbox;

struct EndingSignal {
  int signal;
  int status;
};

class EndedFromOutsideTest : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(EndedFromOutsideTest, WhilePhotosRunTheToolsAreEndedAndNothingIsLeftBehind) {
  Sandbox sandbox;
  FakeRembg rembg(sandbox, QStringLiteral("tools"),
                  {.sleepSeconds = 60, .writesPartialFirst = true});
  // Two at a time, and more photos than that: some are running, some waiting.
  const testsupport::ScopedEnvVar bound("CUTWELL_JOBS", "2");
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
    sandbox.writeFile(QStringLiteral("trip/") + QString::fromLatin1(name), testsupport::tinyJpeg());
  RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                         rembg.folder() + QStringLiteral(":/usr/bin:/bin"), {},
                         {sandbox.path(QStringLiteral("trip"))});
  const QDeadlineTimer deadline(20000);
  while (rembg.calls().size() < 2 && !deadline.hasExpired()) QThread::msleep(20);
  ASSERT_EQ(rembg.calls().size(), 2) << "both first photos are running";

  cutwell.signal(GetParam().signal);
  EXPECT_EQ(cutwell.waitForExit(20000), GetParam().status) << cutwell.errors().toStdString();
  EXPECT_TRUE(rembg.noneRunningWithin()) << "a tool was left running";
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("trip/isnet-general-use"))))
      << "no half-written cut-out and no empty folder made by the run";
  EXPECT_EQ(rembg.calls().size(), 2) << "no photo started after the signal";
}

// A walk of the whole disk is under way when the program is ended: the walk
// stops, and the program ends at once, cleanly (a walker still reading the
// program's tables while it goes was a use-after-free).
TEST_P(EndedFromOutsideTest, WhileAFolderIsWalkedTheWalkStopsAndTheProgramEndsCleanly) {
  Sandbox sandbox;
  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  RunningCutwell cutwell(QStringLiteral(ZR_CUTWELL), sandbox,
                         rembg.folder() + QStringLiteral(":/usr/bin:/bin"), {},
                         {QStringLiteral("/")});
  const QJsonObject state = cutwell.waitForState([](const QJsonObject& s) {
    return testsupport::allTexts(s).contains(QStringLiteral("Looking for photos..."));
  });
  ASSERT_TRUE(testsupport::allTexts(state).contains(QStringLiteral("Looking for photos...")));

  QElapsedTimer clock;
  clock.start();
  cutwell.signal(GetParam().signal);
  EXPECT_EQ(cutwell.waitForExit(20000), GetParam().status);
  EXPECT_LT(clock.elapsed(), 5000) << "the walk was not stopped";
  const QByteArray errors = cutwell.errors();
  EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
  EXPECT_FALSE(errors.contains("runtime error")) << errors.toStdString();
  EXPECT_TRUE(rembg.calls().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedFromOutsideTest,
                         ::testing::Values(EndingSignal{SIGTERM, 143}, EndingSignal{SIGHUP, 129}),
                         [](const auto& param) {
                           return std::string(param.param.signal == SIGTERM ? "Term" : "Hangup");
                         });

}  // namespace
