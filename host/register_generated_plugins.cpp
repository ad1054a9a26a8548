#include "host/register_generated_plugins.h"

#include <cstdio>
#include <stdexcept>

#include "app/core/zr_program_names.h"
#include "toolkit/foundation/system_env.h"
#include "toolkit/plugins/native/desktop_plugins.h"
#include "toolkit/plugins/native/open_request_plugin.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/plugins/native/url_launcher_plugin.h"
#include "toolkit/plugins/native/window_manager_plugin.h"

namespace {

// Every setting of the program in one file: the theme's (ZRPreferences) and
// the menus' alike; what an earlier version kept elsewhere is moved in once.
std::unique_ptr<toolkit::PreferenceStorePlugin> programStore() {
  const QString base = toolkit::SystemEnv::current().userConfigFolder();
  auto store =
      std::make_unique<toolkit::PreferenceStorePlugin>(ZRProgramNames::settingsFileIn(base));
  try {
    store->takeOver(ZRProgramNames::formerSettingsFileIn(base));
  } catch (const std::runtime_error& refusal) {
    // The earlier file stays, to be moved at a later start.
    std::fprintf(stderr, "cutwell: the earlier settings could not be moved: %s\n", refusal.what());
  }
  return store;
}

}  // namespace

void RegisterGeneratedPlugins(toolkit::PluginRegistry& registry) {
  toolkit::FileDropPlugin::registerWith(registry);
  toolkit::FileSelectorPlugin::registerWith(registry);
  toolkit::FileOpenerPlugin::registerWith(registry);
  toolkit::PathProviderPlugin::registerWith(registry);
  toolkit::ScreenInfoPlugin::registerWith(registry);
  registry.registerPlugin(QString::fromLatin1(toolkit::PreferenceStorePlugin::kRegistrarName),
                          programStore());
  toolkit::UrlLauncherPlugin::registerWith(registry);
  toolkit::WindowManagerPlugin::registerWith(registry);
  toolkit::OpenRequestPlugin::registerWith(registry);
}
