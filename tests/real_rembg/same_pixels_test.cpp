// The warm workers and the per-photo path on the real rembg: each release's
// cut-outs equal, pixel for pixel, what that release's own `rembg i` writes,
// and they carry the photo's EXIF as the README describes.
#include <gtest/gtest.h>

#include <QDir>
#include <QImageReader>

#include "tests/host/running_cutwell.h"
#include "tests/real_rembg/real_run.h"
#include "tests/support/exif_probe.h"
#include "tests/support/real_photos.h"
#include "tests/support/real_rembg.h"
#include "tests/support/sandbox.h"

namespace {

using namespace testsupport;

class SamePixelsTest : public testing::TestWithParam<QString> {
 protected:
  void SetUp() override {
    ZR_REQUIRE_REAL_REMBG();
    realrembg::plantModel(home, realrembg::Layout::flat);
  }

  // The photos called `names` in a folder of their own, with rembg i's own
  // cut-outs of them in `references`.
  QStringList photosWithReferences(const QStringList& names) {
    QStringList photos;
    QList<QPair<QString, QString>> cuts;
    for (const QString& name : names) {
      photos << realphotos::write(sandbox.path(QStringLiteral("photos")), name);
      cuts.append({photos.last(), references.filePath(name + QStringLiteral(".png"))});
    }
    const QStringList failures = cutWithRembgI(GetParam(), env, cuts);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    return photos;
  }

  // Each photo's cut-out, made by the run that wrote `output`, holds the
  // pixels rembg i wrote for it.
  void expectReferencePixels(const QStringList& photos, const QString& output) {
    for (const QString& photo : photos) {
      SCOPED_TRACE(photo.toStdString());
      EXPECT_EQ(failureReason(output, photo), QString());
      EXPECT_EQ(realphotos::pixelDifference(
                    references.filePath(QFileInfo(photo).fileName() + QStringLiteral(".png")),
                    cutOutOf(photo)),
                QString());
    }
  }

  void removeCutOuts() {
    QDir(sandbox.path(QStringLiteral("photos/") + realrembg::kModel)).removeRecursively();
  }

  Sandbox sandbox;
  QString home = sandbox.makeDir(QStringLiteral("home"));
  QDir references{sandbox.makeDir(QStringLiteral("references"))};
  QProcessEnvironment env = realrembg::environment(GetParam(), home);
};

TEST_P(SamePixelsTest, WarmCutOutsOfEveryKindOfPhotoEqualRembgI) {
  QStringList names;
  for (const auto& kind : realphotos::kinds()) names << kind.fileName;
  const QStringList photos = photosWithReferences(names);

  const ProgramRun run = runCutwell(env, QStringList{QStringLiteral("-m"), realrembg::kModel,
                                                     QStringLiteral("-j"), QStringLiteral("2")} +
                                             photos);
  ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  EXPECT_GE(workersStarted(run.out), 1) << run.out.toStdString();
  expectReferencePixels(photos, run.out);

  // The turned photo's cut-out stands upright, says so, and keeps the camera.
  const QString turned = cutOutOf(sandbox.path(QStringLiteral("photos/") + realphotos::kTurned));
  EXPECT_EQ(QImageReader(turned).size(), QSize(160, 120));
  EXPECT_EQ(exif::read(turned, {QStringLiteral("Orientation#"), QStringLiteral("Make")}),
            (QMap<QString, QString>{{QStringLiteral("Orientation#"), QStringLiteral("1")},
                                    {QStringLiteral("Make"), realphotos::kCameraMake}}));
}

TEST_P(SamePixelsTest, ThePerPhotoPathAndTheWindowGiveTheSamePixels) {
  const QStringList photos = photosWithReferences({realphotos::kTurned, realphotos::kRgba});

  {
    SCOPED_TRACE("per photo");
    const ProgramRun run =
        runCutwell(env, QStringList{QStringLiteral("--per-photo"), QStringLiteral("-m"),
                                    realrembg::kModel, QStringLiteral("-j"), QStringLiteral("2")} +
                            photos);
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(workersStarted(run.out), 0) << run.out.toStdString();
    expectReferencePixels(photos, run.out);
  }

  removeCutOuts();
  {
    SCOPED_TRACE("window");
    // The window's model is the default one, the real model.
    RunningCutwell window(QStringLiteral(ZR_CUTWELL), sandbox, env.value(QStringLiteral("PATH")),
                          {}, {sandbox.path(QStringLiteral("photos"))}, env);
    const QString out = QString::fromUtf8(window.waitForOutput(
        [](const QByteArray& output) { return output.count("OUT: ") == 2; }, kRealRunMs));
    ASSERT_EQ(out.count(QStringLiteral("OUT: ")), 2) << out.toStdString();
    EXPECT_GE(workersStarted(out), 1) << out.toStdString();
    expectReferencePixels(photos, out);
  }
}

INSTANTIATE_TEST_SUITE_P(Releases, SamePixelsTest,
                         testing::Values(realrembg::kNewest, realrembg::kFlat),
                         [](const auto& test) { return test.param.toStdString(); });

}  // namespace
