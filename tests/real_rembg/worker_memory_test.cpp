// The warm workers' memory on the real rembg: onnxruntime grows over a
// session's first cuts and then levels off, and a worker that has levelled
// off is kept for photo after photo.
#include <gtest/gtest.h>

#include "tests/real_rembg/real_run.h"
#include "tests/support/real_photos.h"
#include "tests/support/real_rembg.h"
#include "tests/support/sandbox.h"

namespace {

using namespace testsupport;

TEST(RealWarmWorkers, TwelvePhotosAtTwoAtOnceTakeAtMostThreeWorkers) {
  ZR_REQUIRE_REAL_REMBG();
  const Sandbox sandbox;
  const QString home = sandbox.makeDir(QStringLiteral("home"));
  // Where every release looks, so that the photos run two at a time from
  // the first.
  realrembg::plantModel(home, realrembg::Layout::flat);
  QStringList photos;
  for (int i = 0; i < 12; ++i) {
    photos << realphotos::writeScene(
        sandbox.path(QStringLiteral("photos/scene-%1.png").arg(i, 2, 10, QLatin1Char('0'))), i);
  }

  const ProgramRun run = runCutwell(realrembg::environment(realrembg::kNewest, home),
                                    QStringList{QStringLiteral("-m"), realrembg::kModel,
                                                QStringLiteral("-j"), QStringLiteral("2")} +
                                        photos);
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  EXPECT_EQ(linesStartingWith(run.out, QStringLiteral("OUT: ")).size(), 12);
  EXPECT_GE(workersStarted(run.out), 1) << run.out.toStdString();
  EXPECT_LE(workersStarted(run.out), 3) << run.out.toStdString();
}

}  // namespace
