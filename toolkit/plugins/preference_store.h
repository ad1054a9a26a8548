#pragma once

#include <QString>
#include <optional>

#include "toolkit/foundation/task.h"

namespace toolkit {

// The engine's side of the per-user key-value preference store. Every call
// fails with PluginUnavailableError when the host registered no store and
// std::logic_error without an engine. Main thread only.
class PreferenceStore {
 public:
  PreferenceStore() = delete;

  // The text under `key`; nothing when the key is absent.
  static Task<std::optional<QString>> getString(QString key);
  // Stores `value` under `key` for later runs; fails with std::runtime_error
  // when the store cannot be written.
  static Task<void> setString(QString key, QString value);
  // Removes `key`; fails as setString.
  static Task<void> remove(QString key);
};

}  // namespace toolkit
