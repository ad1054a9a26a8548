/*
 * Checks the path from a plug-in registered on the host's side to the engine's set that binds it
 * and the static front ends that use it. Plug-ins go into a registry first, then registerAll looks
 * them up and makes the set the bound one until it is destroyed. That bound set is shared by the
 * whole program, so tests keep each set in a limited scope.
 */
#include "toolkit/plugins/plugin_registry.h"

#include <gtest/gtest.h>

#include "tests/support/engine_harness.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/foundation/lifetime.h"
#include "toolkit/plugins/engine_plugins.h"
#include "toolkit/plugins/native/open_request_plugin.h"
#include "toolkit/plugins/native/url_launcher_plugin.h"
#include "toolkit/plugins/native/window_manager_plugin.h"
#include "toolkit/plugins/open_requests.h"
#include "toolkit/plugins/window_manager.h"

using namespace toolkit;

namespace {

TEST(PluginRegistryTest, KeepsPluginsInOrderAndRefusesATakenName) {
  QWidget view;
  PluginRegistry registry(view);
  UrlLauncherPlugin::registerWith(registry);
  FileOpenerPlugin::registerWith(registry);
  auto* first = registry.plugin(QStringLiteral("UrlLauncherPlugin"));

  // A refused registration must leave the first plug-in in place, so the pointer taken above is
  // compared again afterwards.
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
  // Two of the five plug-ins asked for below are left out, and the registration order differs from
  // the order of the engine's accessors here.
  FileOpenerPlugin::registerWith(registry);
  PreferenceStorePlugin::registerWith(registry);
  UrlLauncherPlugin::registerWith(registry);

  EnginePlugins plugins;
  // The capture has to exist before registerAll, which prints its reports while it runs.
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
  // A missing half does not stop registerAll; the error comes when its accessor is used.
  EXPECT_THROW(plugins.fileSelector(), PluginUnavailableError);
  EXPECT_THROW(plugins.pathProvider(), PluginUnavailableError);
}

// The front ends reach the host through the set the engine bound, from its
// binding until it goes, and through no other; with none bound they do
// nothing or fail as without an engine.
TEST(EnginePluginsTest, FrontEndsReachOnlyTheBoundSetWhileItLives) {
  QWidget view;
  view.show();
  PluginRegistry registry(view);
  WindowManagerPlugin::registerWith(registry);
  OpenRequestPlugin::registerWith(registry);
  LifetimeOwner page;
  const auto listener = [](const OpenRequest&) {};
  {
    EnginePlugins plugins;
    EXPECT_EQ(EnginePlugins::boundOrNull(), nullptr) << "nothing is bound before registration";
    // Just two plug-ins are registered, so the reports about the others are caught and dropped.
    testsupport::StdoutCapture out;
    plugins.registerAll(registry);
    out.take();
    EXPECT_EQ(EnginePlugins::boundOrNull(), &plugins);
    EXPECT_EQ(&EnginePlugins::bound().registry(), &registry);

    // A second set is refused while the first is bound, and the failed attempt must not displace
    // the first.
    EnginePlugins another;
    EXPECT_THROW(another.registerAll(registry), std::logic_error);
    EXPECT_EQ(EnginePlugins::boundOrNull(), &plugins);

    EXPECT_TRUE(OpenRequests::listen(page.lifetime(), listener));
    // Being declared after plugins, the guard is destroyed before the set it was made through. Its
    // false answer is what makes close() fail.
    const CloseGuard guard = WindowManager::guardClose([] { return false; });
    EXPECT_FALSE(view.close()) << "the guard reached the host's window";
  }
  EXPECT_EQ(EnginePlugins::boundOrNull(), nullptr);
  EXPECT_THROW(EnginePlugins::bound(), std::logic_error);
  EXPECT_FALSE(OpenRequests::listen(page.lifetime(), listener));
  const CloseGuard none = WindowManager::guardClose([] { return false; });
  EXPECT_TRUE(view.close()) << "no guard without a bound set";

  bool failed = false;
  // The lambda is kept in a named variable because its coroutine reaches failed through the
  // closure, which must live as long as the coroutine runs.
  auto setTitle = [&]() -> Task<void> {
    try {
      co_await WindowManager::setTitle(QStringLiteral("x"));
    } catch (const std::logic_error&) {
      failed = true;
    }
  };
  unawaited(setTitle());
  // No events are pumped before this check, so the error has to arrive before the task first
  // suspends.
  EXPECT_TRUE(failed);
}

}  // namespace
