#include "toolkit/plugins/preference_store.h"

#include "toolkit/engine/engine.h"

namespace toolkit {

Task<std::optional<QString>> PreferenceStore::getString(QString key) {
  const std::optional<QVariant> value = Engine::current().plugins().preferenceStore().get(key);
  if (!value) co_return std::nullopt;
  co_return value->toString();
}

Task<void> PreferenceStore::setString(QString key, QString value) {
  Engine::current().plugins().preferenceStore().set(key, value);
  co_return;
}

Task<void> PreferenceStore::remove(QString key) {
  Engine::current().plugins().preferenceStore().remove(key);
  co_return;
}

}  // namespace toolkit
