#pragma once

#include "toolkit/plugins/native/desktop_plugins.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/plugins/native/url_launcher_plugin.h"
#include "toolkit/plugins/plugin_registry.h"

namespace toolkit {

// The engine's halves of the plug-ins that are bound before the application's
// entry point runs, each to the host half it talks to. Borrows the host
// halves from the registry, which must outlive it. Main thread only.
class EnginePlugins {
 public:
  // Binds, in this order: file selector, file opener, path provider,
  // preference store, URL launcher. A half that cannot be bound (its host half
  // is missing) is reported in one line on standard output and stays unbound;
  // the rest are bound all the same.
  void registerAll(const PluginRegistry& registry);

  // The bound host halves. Each throws PluginUnavailableError when unbound.
  FileSelectorPlugin& fileSelector() const { return bound(fileSelector_); }
  FileOpenerPlugin& fileOpener() const { return bound(fileOpener_); }
  PathProviderPlugin& pathProvider() const { return bound(pathProvider_); }
  PreferenceStorePlugin& preferenceStore() const { return bound(preferenceStore_); }
  UrlLauncherPlugin& urlLauncher() const { return bound(urlLauncher_); }

 private:
  template <typename T>
  static T& bound(T* plugin) {
    if (!plugin) throw PluginUnavailableError(QString::fromLatin1(T::kRegistrarName));
    return *plugin;
  }

  FileSelectorPlugin* fileSelector_ = nullptr;
  FileOpenerPlugin* fileOpener_ = nullptr;
  PathProviderPlugin* pathProvider_ = nullptr;
  PreferenceStorePlugin* preferenceStore_ = nullptr;
  UrlLauncherPlugin* urlLauncher_ = nullptr;
};

}  // namespace toolkit
