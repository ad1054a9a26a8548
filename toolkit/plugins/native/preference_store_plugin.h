#pragma once

#include <QSettings>
#include <QVariant>
#include <memory>
#include <optional>

#include "toolkit/plugins/plugin_registry.h"

namespace toolkit {

// Host half of the key-value preference store, on QSettings: the per-user
// store named after the application's organisation and name, which survives
// restarts. Main thread only.
class PreferenceStorePlugin final : public NativePlugin {
 public:
  static constexpr char kRegistrarName[] = "PreferenceStorePlugin";
  static void registerWith(PluginRegistry& registry);

  // The application's per-user store.
  PreferenceStorePlugin();
  // A store kept in the INI file `path` (made on first write).
  explicit PreferenceStorePlugin(const QString& path);

  // The value under `key`, or nothing when there is none.
  std::optional<QVariant> get(const QString& key) const;
  // Stores `value` under `key` and writes it out. Throws std::runtime_error
  // when the store cannot be written; the value may then be lost.
  void set(const QString& key, const QVariant& value);
  // Removes `key` (nothing happens when it is absent); throws as set().
  void remove(const QString& key);

 private:
  void flush();
  std::unique_ptr<QSettings> settings_;
};

}  // namespace toolkit
