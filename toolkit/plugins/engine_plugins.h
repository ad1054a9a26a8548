#pragma once

#include "toolkit/plugins/native/desktop_plugins.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/plugins/native/url_launcher_plugin.h"
#include "toolkit/plugins/plugin_registry.h"

namespace toolkit {

// The engine's halves of the plug-ins, each bound to the host half it talks
// to. The engine owns one and binds it to its registry before the
// application's entry point runs; from then until it goes, it is the bound
// set through which the front ends (PreferenceStore, UrlLauncher,
// WindowManager, OpenRequests) reach the host. So the plug-ins are handed
// what they need and never look the engine up. Borrows the registry, which
// must outlive it. Main thread only.
class EnginePlugins {
 public:
  EnginePlugins() = default;
  // Stops being the bound set.
  ~EnginePlugins();
  EnginePlugins(const EnginePlugins&) = delete;
  EnginePlugins& operator=(const EnginePlugins&) = delete;

  // Binds, in this order: file selector, file opener, path provider,
  // preference store, URL launcher. A half that cannot be bound (its host half
  // is missing) is reported in one line on standard output and stays unbound;
  // the rest are bound all the same. Then becomes the bound set. Throws
  // std::logic_error, binding nothing, while another set is bound.
  void registerAll(const PluginRegistry& registry);

  // The set an engine bound. Throws std::logic_error when there is none (no
  // engine, or one that has not started).
  static const EnginePlugins& bound();
  // The bound set, or null.
  static const EnginePlugins* boundOrNull();

  // The registry bound to, for host halves looked up on each use. Throws
  // std::logic_error before registerAll.
  const PluginRegistry& registry() const;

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

  const PluginRegistry* registry_ = nullptr;
  FileSelectorPlugin* fileSelector_ = nullptr;
  FileOpenerPlugin* fileOpener_ = nullptr;
  PathProviderPlugin* pathProvider_ = nullptr;
  PreferenceStorePlugin* preferenceStore_ = nullptr;
  UrlLauncherPlugin* urlLauncher_ = nullptr;
};

}  // namespace toolkit
