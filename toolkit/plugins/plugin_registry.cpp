/*
 * Keeps the plug-ins as name and owner pairs in a vector searched from the front, which preserves
 * registration order.
 */
#include "toolkit/plugins/plugin_registry.h"

namespace toolkit {

void PluginRegistry::registerPlugin(const QString& registrarName,
                                    std::unique_ptr<NativePlugin> plugin) {
  if (!plugin) throw std::invalid_argument("null plug-in for " + registrarName.toStdString());
  // The parameter hides the method of the same name, hence `this->`. Both checks precede the
  // insertion, so a refused plug-in leaves the registry unchanged.
  if (this->plugin(registrarName)) {
    throw std::invalid_argument("plug-in registered twice: " + registrarName.toStdString());
  }
  plugins_.emplace_back(registrarName, std::move(plugin));
}

NativePlugin* PluginRegistry::plugin(const QString& registrarName) const {
  for (const auto& [name, plugin] : plugins_) {
    if (name == registrarName) return plugin.get();
  }
  return nullptr;
}

QStringList PluginRegistry::registrarNames() const {
  QStringList names;
  for (const auto& entry : plugins_) names << entry.first;
  return names;
}

}  // namespace toolkit
