/*
 * Forwards each call to the host's store from inside a coroutine, whose by-value parameters keep
 * the strings alive.
 */
#include "toolkit/plugins/preference_store.h"

#include "toolkit/plugins/engine_plugins.h"

namespace toolkit {

Task<std::optional<QString>> PreferenceStore::getString(QString key) {
  const std::optional<QVariant> value = EnginePlugins::bound().preferenceStore().get(key);
  if (!value) co_return std::nullopt;
  // Converts other stored types too: the number 5 comes back as "5".
  co_return value->toString();
}

Task<void> PreferenceStore::setString(QString key, QString value) {
  EnginePlugins::bound().preferenceStore().set(key, value);
  co_return;
}

Task<void> PreferenceStore::remove(QString key) {
  EnginePlugins::bound().preferenceStore().remove(key);
  co_return;
}

}  // namespace toolkit
