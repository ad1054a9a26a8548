// Photos the real rembg cannot cut: the program gives the same reason on the
// warm path and the per-photo path, in words a person can act on.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "tests/real_rembg/real_run.h"
#include "tests/support/real_photos.h"
#include "tests/support/real_rembg.h"
#include "tests/support/sandbox.h"

namespace {

using namespace testsupport;

// The reason each path gives for the one photo of a run of `env`, which is to
// fail: warm first, then per photo.
QStringList reasonsOnBothPaths(const QProcessEnvironment& env, const QString& photo) {
  QStringList reasons;
  for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--per-photo")}}) {
    const ProgramRun run =
        runCutwell(env, options + QStringList{QStringLiteral("-m"), realrembg::kModel, photo});
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    // An object's address in the tool's own words differs from run to run.
    reasons << failureReason(run.out, photo)
                   .replace(QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")),
                            QStringLiteral("0x…"));
    EXPECT_FALSE(reasons.last().isEmpty()) << run.out.toStdString();
  }
  return reasons;
}

class UnreadablePhotoTest : public testing::TestWithParam<QString> {};

TEST_P(UnreadablePhotoTest, FailsWithTheSamePlainReasonOnBothPaths) {
  ZR_REQUIRE_REAL_REMBG();
  const Sandbox sandbox;
  const QString home = sandbox.makeDir(QStringLiteral("home"));
  realrembg::plantModel(home, realrembg::Layout::flat);
  const QString photo = sandbox.writeFile(QStringLiteral("broken.jpg"), "not a picture at all");

  const QStringList reasons = reasonsOnBothPaths(realrembg::environment(GetParam(), home), photo);
  ASSERT_EQ(reasons.size(), 2);
  EXPECT_EQ(reasons[0], reasons[1]) << "warm and per photo differ";
  for (const QString& reason : reasons)
    EXPECT_TRUE(reason.contains(QStringLiteral("rembg cannot read this file as an image")))
        << reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Releases, UnreadablePhotoTest,
                         testing::Values(realrembg::kNewest, realrembg::kFlat),
                         [](const auto& test) { return test.param.toStdString(); });

// rembg[cpu] without the "cli" extra: its library imports, its command
// refuses to run. Both paths then fail alike, saying how to mend it.
TEST(WithoutTheCommandLineExtra, BothPathsFailAlikeAndSayHowToMendIt) {
  ZR_REQUIRE_REAL_REMBG();
  const Sandbox sandbox;
  const QString home = sandbox.makeDir(QStringLiteral("home"));
  realrembg::plantModel(home, realrembg::Layout::models);
  const QString photo = realphotos::writeScene(sandbox.path(QStringLiteral("photos/scene.png")), 0);

  const QStringList reasons =
      reasonsOnBothPaths(realrembg::environment(realrembg::kNoCli, home), photo);
  ASSERT_EQ(reasons.size(), 2);
  EXPECT_EQ(reasons[0], reasons[1]) << "warm and per photo differ";
  for (const QString& reason : reasons)
    EXPECT_TRUE(reason.contains(QStringLiteral("rembg[cpu,cli]"))) << reason.toStdString();
  EXPECT_FALSE(QFileInfo::exists(cutOutOf(photo)));
}

}  // namespace
