/*
 * Wraps QSettings so that each change is written out before the call returns: set() and remove()
 * alter the settings, then go through flush(), which turns a failed write into an exception.
 */
#include "toolkit/plugins/native/preference_store_plugin.h"

#include <stdexcept>

namespace toolkit {

void PreferenceStorePlugin::registerWith(PluginRegistry& registry) {
  registry.registerPlugin(QString::fromLatin1(kRegistrarName),
                          std::make_unique<PreferenceStorePlugin>());
}

PreferenceStorePlugin::PreferenceStorePlugin() : settings_(std::make_unique<QSettings>()) {}

PreferenceStorePlugin::PreferenceStorePlugin(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)) {}

std::optional<QVariant> PreferenceStorePlugin::get(const QString& key) const {
  // value() alone gives an invalid QVariant for an absent key; contains() tells that case apart.
  if (!settings_->contains(key)) return std::nullopt;
  return settings_->value(key);
}

void PreferenceStorePlugin::set(const QString& key, const QVariant& value) {
  settings_->setValue(key, value);
  flush();
}

void PreferenceStorePlugin::remove(const QString& key) {
  settings_->remove(key);
  flush();
}

void PreferenceStorePlugin::flush() {
  // setValue() and remove() return no error, so the status speaks for the write only after sync().
  settings_->sync();
  if (settings_->status() != QSettings::NoError) {
    throw std::runtime_error("could not write the preferences to " +
                             settings_->fileName().toStdString());
  }
}

}  // namespace toolkit
