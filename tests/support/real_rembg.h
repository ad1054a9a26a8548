#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace testsupport {

// The real rembg that scripts/setup_real_rembg installs for the tests: one
// virtual environment per pinned release and the IS-Net model, in the folder
// that ZR_REAL_REMBG_HOME names. Nothing here downloads anything.
namespace realrembg {

// Where rembg looks for a model file: the flat ~/.u2net/<model>.onnx of every
// release, or <root>/models/<model>/<model>.onnx (root ~/.rembg) from 2.0.80.
enum class Layout { flat, models };

// The environments of tests/real_rembg/versions.
inline const QString kNewest = QStringLiteral("newest");
inline const QString kFlat = QStringLiteral("flat");
inline const QString kNoCli = QStringLiteral("no-cli");

// The only model that runs for real here.
inline const QString kModel = QStringLiteral("isnet-general-use");

// The threads every real cut uses, on both paths and in the references, so
// that results compare pixel for pixel and a 2-core machine is not
// oversubscribed by two workers.
inline const QString kThreads = QStringLiteral("1");

// The installed folder; empty when ZR_REAL_REMBG_HOME is unset or empty.
QString home();

// Whether the tests must run (ZR_REAL_REMBG_REQUIRED is set): a missing
// installation then fails them instead of skipping them.
bool required();

// `environment`'s bin/ folder, which holds its rembg and python.
QString binFolder(const QString& environment);

// The cached model file, which planting links to.
QString modelFile();

// Links the cached model into the home folder `home` where `layout` puts
// `model`, and returns the link's path. Throws when it cannot.
QString plantModel(const QString& home, Layout layout, const QString& model = kModel);

// The environment a run of `environment`'s rembg (or of the program on it)
// gets: its bin/ first on PATH, then the system's; HOME = `home`, with none
// of rembg's model-folder variables, so only what is planted there counts;
// MODEL_CHECKSUM_DISABLED, so the planted file is used as it is;
// OMP_NUM_THREADS = kThreads; and a proxy that refuses at once, so that a
// missing model can never be fetched, on any machine.
QProcessEnvironment environment(const QString& environment, const QString& home);

}  // namespace realrembg
}  // namespace testsupport

// Skips the test in one line when the real rembg is not installed, or fails
// it when ZR_REAL_REMBG_REQUIRED says it must run. For a test's SetUp or body.
#define ZR_REQUIRE_REAL_REMBG()                                                          \
  do {                                                                                   \
    if (testsupport::realrembg::home().isEmpty()) {                                      \
      if (testsupport::realrembg::required()) {                                          \
        FAIL() << "ZR_REAL_REMBG_HOME is not set, but ZR_REAL_REMBG_REQUIRED is: "       \
                  "run scripts/setup_real_rembg and export its folder";                  \
      }                                                                                  \
      GTEST_SKIP() << "the real rembg is not installed (ZR_REAL_REMBG_HOME is not set)"; \
    }                                                                                    \
  } while (false)
