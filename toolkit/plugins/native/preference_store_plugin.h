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
  // A store kept in the INI file `path` (made, with its folders, on first
  // write).
  explicit PreferenceStorePlugin(const QString& path);

  // Moves into this store the values of the INI file `older` (an earlier
  // home of the same settings) under keys this store has no value for, then
  // removes `older`, and its folder when that is left empty: done once, the
  // next call finds nothing to move. Nothing happens when `older` is absent
  // or is this store's own file. Throws std::runtime_error, `older` left as
  // it was, when this store cannot be written.
  void takeOver(const QString& older);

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
  // The file's own folder, made before each write; empty for the default
  // store, whose folder Qt makes.
  QString folder_;
};

}  // namespace toolkit
