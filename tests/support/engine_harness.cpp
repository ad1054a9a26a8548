/*
 * Brings up an engine on a test window: each native plug-in goes through one template that skips
 * the names the test listed, and the engine starts after that.
 */
#include "tests/support/engine_harness.h"

#include "toolkit/plugins/native/desktop_plugins.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/plugins/native/url_launcher_plugin.h"
#include "toolkit/plugins/native/window_manager_plugin.h"

namespace testsupport {
namespace {

template <typename Plugin>
void registerUnlessLeftOut(toolkit::PluginRegistry& registry, const QStringList& withoutPlugins) {
  // Names are compared exactly, so a misspelt one in the list leaves nothing out and raises no
  // error.
  if (!withoutPlugins.contains(QString::fromLatin1(Plugin::kRegistrarName)))
    Plugin::registerWith(registry);
}

}  // namespace

// The tester has to be declared before the engine in the class, because members are built in that
// order and the engine takes the tester's view.
EngineHarness::EngineHarness(const QStringList& withoutPlugins, QSize windowSize)
    : tester(windowSize), engine(tester.view(), {}) {
  tester.window().setWindowTitle(QStringLiteral("host window"));
  toolkit::PluginRegistry& registry = engine.registry();
  registerUnlessLeftOut<toolkit::FileDropPlugin>(registry, withoutPlugins);
  registerUnlessLeftOut<toolkit::FileSelectorPlugin>(registry, withoutPlugins);
  registerUnlessLeftOut<toolkit::FileOpenerPlugin>(registry, withoutPlugins);
  registerUnlessLeftOut<toolkit::PathProviderPlugin>(registry, withoutPlugins);
  registerUnlessLeftOut<toolkit::ScreenInfoPlugin>(registry, withoutPlugins);
  registerUnlessLeftOut<toolkit::PreferenceStorePlugin>(registry, withoutPlugins);
  registerUnlessLeftOut<toolkit::UrlLauncherPlugin>(registry, withoutPlugins);
  registerUnlessLeftOut<toolkit::WindowManagerPlugin>(registry, withoutPlugins);
  engine.start();
}

}  // namespace testsupport
