#pragma once

#include <QSize>
#include <QStringList>

#include "toolkit/engine/engine.h"
#include "toolkit/testing/render_tester.h"

namespace testsupport {

// A started engine over a RenderTester's window, its native plug-ins
// registered as the program registers them, minus the registrar names in
// `withoutPlugins` (a host that lacks them). The window starts at `windowSize`
// with the title "host window", as a host would leave it. Runs no entry point:
// the test calls what it wants. Main thread only; one at a time.
class EngineHarness {
 public:
  explicit EngineHarness(const QStringList& withoutPlugins = {},
                         QSize windowSize = QSize(800, 600));

  toolkit::testkit::RenderTester tester;
  toolkit::Engine engine;
};

}  // namespace testsupport
