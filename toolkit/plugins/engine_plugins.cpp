#include "toolkit/plugins/engine_plugins.h"

#include "toolkit/foundation/console.h"
#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {
namespace {

template <typename T>
void bind(const PluginRegistry& registry, T*& slot) {
  try {
    slot = &registry.require<T>();
  } catch (...) {
    writeLine(QStringLiteral("Could not register plug-in %1: %2")
                  .arg(QString::fromLatin1(T::kRegistrarName),
                       QString::fromStdString(describeFailure(std::current_exception()))));
  }
}

}  // namespace

void EnginePlugins::registerAll(const PluginRegistry& registry) {
  bind(registry, fileSelector_);
  bind(registry, fileOpener_);
  bind(registry, pathProvider_);
  bind(registry, preferenceStore_);
  bind(registry, urlLauncher_);
}

}  // namespace toolkit
