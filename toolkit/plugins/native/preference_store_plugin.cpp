#include "toolkit/plugins/native/preference_store_plugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace toolkit {

void PreferenceStorePlugin::registerWith(PluginRegistry& registry) {
  registry.registerPlugin(QString::fromLatin1(kRegistrarName),
                          std::make_unique<PreferenceStorePlugin>());
}

PreferenceStorePlugin::PreferenceStorePlugin() : settings_(std::make_unique<QSettings>()) {}

PreferenceStorePlugin::PreferenceStorePlugin(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat)),
      folder_(QFileInfo(path).absolutePath()) {}

void PreferenceStorePlugin::takeOver(const QString& older) {
  const QFileInfo olderFile(older);
  if (!olderFile.isFile() ||
      olderFile.absoluteFilePath() == QFileInfo(settings_->fileName()).absoluteFilePath())
    return;
  {
    const QSettings earlier(older, QSettings::IniFormat);
    bool moved = false;
    for (const QString& key : earlier.allKeys()) {
      if (settings_->contains(key)) continue;
      settings_->setValue(key, earlier.value(key));
      moved = true;
    }
    if (moved) flush();
  }
  QFile::remove(older);
  // Only an empty folder goes: rmdir refuses any other.
  QDir().rmdir(olderFile.absolutePath());
}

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
  if (!folder_.isEmpty()) QDir().mkpath(folder_);
  settings_->sync();
  if (settings_->status() != QSettings::NoError) {
    throw std::runtime_error("could not write the preferences to " +
                             settings_->fileName().toStdString());
  }
}

}  // namespace toolkit
