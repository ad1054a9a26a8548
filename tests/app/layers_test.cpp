#include <gtest/gtest.h>

#include "tests/support/include_layers.h"
#include "tests/support/qt_printers.h"

using testsupport::Layer;

namespace {

// The application's floors, from the ground up. The window's page and the
// command line are two faces of one batch module (the run, its per-photo job
// and the job's parameters) and neither sees the other; nothing below them
// knows either, nor the program that hosts them.
const std::vector<Layer> kApplicationLayers = {
    {"toolkit", {"toolkit/"}, {}},
    {"toolkit testing", {"toolkit/testing/"}, {"toolkit"}},
    {"core", {"app/core/"}, {"toolkit"}},
    {"state", {"app/state/"}, {"toolkit"}},
    {"tools", {"app/tools/"}, {"core"}},
    {"theming", {"app/theming/"}, {"state"}},
    {"widgets", {"app/widgets/"}, {"theming"}},
    {"appearance", {"app/appearance/"}, {"widgets", "core"}},
    {"batch", {"app/src/vo/", "app/src/process/", "app/src/warm/", "app/src/batch/"}, {"tools"}},
    {"pages", {"app/src/pages/"}, {"batch", "appearance"}},
    {"command line", {"app/src/cli/"}, {"batch"}},
    {"application", {"app/src/application/"}, {"pages"}},
    {"entry point", {"app/main.cpp", "app/main.h"}, {"application", "command line"}},
    {"host", {"host/"}, {"application", "command line"}},
};

TEST(ApplicationLayersTest, NoIncludeReachesUpALayer) {
  const testsupport::LayerCheck check = testsupport::checkLayers(ZR_SOURCE_DIR, kApplicationLayers);
  for (const Layer& layer : kApplicationLayers) {
    EXPECT_GT(check.filesRead.value(layer.name), 0)
        << "no files under " << layer.name.toStdString();
  }
  EXPECT_EQ(check.reachingUp, QStringList());
}

}  // namespace
