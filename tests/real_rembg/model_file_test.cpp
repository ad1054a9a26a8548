// The real rembg's model file: absent (rembg cannot fetch it on these
// machines) every photo fails with rembg's own reason and the run ends;
// planted where the release looks for it, the next run takes photos two at a
// time from its first photo on.
#include <gtest/gtest.h>

#include "tests/real_rembg/real_run.h"
#include "tests/support/real_photos.h"
#include "tests/support/real_rembg.h"
#include "tests/support/sandbox.h"

namespace {

using namespace testsupport;
using realrembg::Layout;

struct Planting {
  QString environment;
  Layout layout;
};

void PrintTo(const Planting& planting, std::ostream* os) {
  *os << planting.environment.toStdString()
      << (planting.layout == Layout::flat ? " with ~/.u2net" : " with ~/.rembg/models");
}

class ModelFileTest : public testing::TestWithParam<Planting> {};

TEST_P(ModelFileTest, AbsentEveryPhotoFailsThenPlantedTwoRunAtOnceFromTheFirst) {
  ZR_REQUIRE_REAL_REMBG();
  const Sandbox sandbox;
  const QString home = sandbox.makeDir(QStringLiteral("home"));
  const QProcessEnvironment env = realrembg::environment(GetParam().environment, home);
  QStringList photos;
  for (int i = 0; i < 4; ++i) {
    photos << realphotos::writeScene(sandbox.path(QStringLiteral("photos/scene-%1.png").arg(i)), i);
  }
  const QStringList arguments = QStringList{QStringLiteral("-m"), realrembg::kModel,
                                            QStringLiteral("-j"), QStringLiteral("2")} +
                                photos;

  {
    SCOPED_TRACE("no model file");
    const ProgramRun run = runCutwell(env, arguments);
    ASSERT_EQ(run.exitCode, 1) << run.out.toStdString() << run.err.toStdString();
    for (const QString& photo : photos) {
      // rembg's own last line names the file it could not fetch.
      EXPECT_TRUE(
          failureReason(run.out, photo).contains(realrembg::kModel + QStringLiteral(".onnx")))
          << photo.toStdString() << "\n"
          << run.out.toStdString();
    }
  }

  realrembg::plantModel(home, GetParam().layout);
  {
    SCOPED_TRACE("planted");
    const ProgramRun run = runCutwell(env, arguments);
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("is fetched with the first photo")))
        << run.out.toStdString();
    // The second photo started before the first was done (and later ones
    // may have too: a photo's EXIF is copied while the next one is cut).
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    qsizetype started = 0;
    for (const QString& line : lines) {
      if (line.startsWith(QStringLiteral("OUT: "))) break;
      if (line.startsWith(QStringLiteral("IN: "))) ++started;
    }
    EXPECT_GE(started, 2) << run.out.toStdString();
  }
}

// 2.0.77 knows only the flat layout; today's release reads both.
INSTANTIATE_TEST_SUITE_P(Layouts, ModelFileTest,
                         testing::Values(Planting{realrembg::kNewest, Layout::models},
                                         Planting{realrembg::kNewest, Layout::flat},
                                         Planting{realrembg::kFlat, Layout::flat}),
                         [](const auto& test) {
                           return (test.param.environment + (test.param.layout == Layout::flat
                                                                 ? QStringLiteral("_flat")
                                                                 : QStringLiteral("_models")))
                               .toStdString();
                         });

}  // namespace
