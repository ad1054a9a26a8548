#include "toolkit/plugins/plugin_registry.h"

#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/plugins/engine_plugins.h"
#include "toolkit/plugins/native/url_launcher_plugin.h"

using namespace toolkit;

namespace {

TEST(PluginRegistryTest, KeepsPluginsInOrderAndRefusesATakenName) {
  QWidget view;
  PluginRegistry registry(view);
  UrlLauncherPlugin::registerWith(registry);
  FileOpenerPlugin::registerWith(registry);
  auto* first = registry.plugin(QStringLiteral("UrlLauncherPlugin"));

  EXPECT_THROW(UrlLauncherPlugin::registerWith(registry), std::invalid_argument);
  EXPECT_EQ(registry.plugin(QStringLiteral("UrlLauncherPlugin")), first);
  EXPECT_EQ(registry.registrarNames(),
            (QStringList{QStringLiteral("UrlLauncherPlugin"), QStringLiteral("FileOpenerPlugin")}));
  EXPECT_EQ(&registry.require<UrlLauncherPlugin>(), first);
  EXPECT_THROW(registry.require<FileSelectorPlugin>(), PluginUnavailableError);
}

// The engine's halves are bound before the entry point runs; one whose host
// half is missing is reported and the start goes on with the others.
TEST(EnginePluginsTest, MissingHostHalvesAreReportedInOrderAndTheRestAreBound) {
  QWidget view;
  PluginRegistry registry(view);
  FileOpenerPlugin::registerWith(registry);
  PreferenceStorePlugin::registerWith(registry);
  UrlLauncherPlugin::registerWith(registry);

  EnginePlugins plugins;
  testsupport::StdoutCapture out;
  plugins.registerAll(registry);
  EXPECT_EQ(out.take(),
            "Could not register plug-in FileSelectorPlugin: no native plug-in registered as "
            "FileSelectorPlugin\n"
            "Could not register plug-in PathProviderPlugin: no native plug-in registered as "
            "PathProviderPlugin\n");

  EXPECT_EQ(&plugins.fileOpener(), &registry.require<FileOpenerPlugin>());
  EXPECT_EQ(&plugins.preferenceStore(), &registry.require<PreferenceStorePlugin>());
  EXPECT_EQ(&plugins.urlLauncher(), &registry.require<UrlLauncherPlugin>());
  EXPECT_THROW(plugins.fileSelector(), PluginUnavailableError);
  EXPECT_THROW(plugins.pathProvider(), PluginUnavailableError);
}

}  // namespace
