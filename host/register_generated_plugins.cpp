/*
 * Passes one registry through nine native plug-ins in a fixed sequence, with no state of its own
 * and no value returned.
 */
#include "host/register_generated_plugins.h"

#include "toolkit/plugins/native/desktop_plugins.h"
#include "toolkit/plugins/native/open_request_plugin.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/plugins/native/url_launcher_plugin.h"
#include "toolkit/plugins/native/window_manager_plugin.h"

// Nothing is undone when a registration throws: the plug-ins before it stay in the registry and
// the ones after it are never reached.
void RegisterGeneratedPlugins(toolkit::PluginRegistry& registry) {
  toolkit::FileDropPlugin::registerWith(registry);
  toolkit::FileSelectorPlugin::registerWith(registry);
  toolkit::FileOpenerPlugin::registerWith(registry);
  toolkit::PathProviderPlugin::registerWith(registry);
  toolkit::ScreenInfoPlugin::registerWith(registry);
  toolkit::PreferenceStorePlugin::registerWith(registry);
  toolkit::UrlLauncherPlugin::registerWith(registry);
  toolkit::WindowManagerPlugin::registerWith(registry);
  toolkit::OpenRequestPlugin::registerWith(registry);
}
