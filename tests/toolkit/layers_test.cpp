#include <gtest/gtest.h>

#include "tests/support/include_layers.h"
#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"

using testsupport::Layer;

namespace {

// The toolkit's floors, from the ground up: a layer includes only what it
// rests on, so each can be read, tested and changed without those above it.
const std::vector<Layer> kToolkitLayers = {
    {"foundation", {"toolkit/foundation/"}, {}},
    {"painting", {"toolkit/painting/"}, {}},
    {"widgets", {"toolkit/widgets/"}, {"foundation"}},
    {"qt", {"toolkit/qt/"}, {"widgets", "painting"}},
    {"material", {"toolkit/material/"}, {"qt"}},
    {"plugins", {"toolkit/plugins/"}, {"foundation"}},
    {"engine", {"toolkit/engine/"}, {"qt", "plugins"}},
    {"testing", {"toolkit/testing/"}, {"qt"}},
};

TEST(ToolkitLayersTest, NoIncludeReachesUpALayer) {
  const testsupport::LayerCheck check = testsupport::checkLayers(ZR_SOURCE_DIR, kToolkitLayers);
  for (const Layer& layer : kToolkitLayers) {
    EXPECT_GT(check.filesRead.value(layer.name), 0)
        << "no files under " << layer.name.toStdString();
  }
  EXPECT_EQ(check.reachingUp, QStringList());
}

// The check itself, on a small tree: an include down (also through a layer
// between) passes, one up or sideways is named, a system header is no layer's.
TEST(ToolkitLayersTest, TheCheckNamesEveryIncludeThatReachesUpOrSideways) {
  testsupport::Sandbox tree;
  tree.writeFile("kit/base/a.h", "#pragma once\n#include <vector>\n");
  tree.writeFile("kit/mid/b.h", "#include \"kit/base/a.h\"\n#include \"kit/top/c.h\"\n");
  tree.writeFile("kit/top/c.cpp", "#include \"kit/base/a.h\"\n  #  include \"kit/side/d.h\"\n");
  tree.writeFile("kit/side/d.h", "#include \"kit/base/a.h\"\n");
  const std::vector<Layer> layers = {{"base", {"kit/base/"}, {}},
                                     {"mid", {"kit/mid/"}, {"base"}},
                                     {"top", {"kit/top/"}, {"mid"}},
                                     {"side", {"kit/side/"}, {"base"}}};
  const testsupport::LayerCheck check = testsupport::checkLayers(tree.path(), layers);
  EXPECT_EQ(check.reachingUp, (QStringList{"kit/mid/b.h -> kit/top/c.h (mid -> top)",
                                           "kit/top/c.cpp -> kit/side/d.h (top -> side)"}));
  EXPECT_EQ(check.filesRead.value("top"), 1);

  EXPECT_THROW(testsupport::checkLayers(tree.path(), {{"base", {"kit/base/"}, {"nowhere"}}}),
               std::invalid_argument);
}

}  // namespace
