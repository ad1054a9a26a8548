/*
 * Looks up the host halves in a registry, keeps pointers to them and publishes the finished set
 * through one process-wide pointer. The front ends can reach a set only after registerAll has run
 * through.
 */
#include "toolkit/plugins/engine_plugins.h"

#include <stdexcept>

#include "toolkit/foundation/console.h"
#include "toolkit/foundation/unhandled_failure.h"

namespace toolkit {
namespace {

// Set and cleared only by the engine's own set; the front ends read it.
const EnginePlugins* boundSet = nullptr;

// A failed lookup ends here and leaves `slot` unchanged, so the plug-ins after it still get their
// turn.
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

EnginePlugins::~EnginePlugins() {
  // A set that never became the bound one must not unbind another.
  if (boundSet == this) boundSet = nullptr;
}

void EnginePlugins::registerAll(const PluginRegistry& registry) {
  // Checked before any member changes; the same set may bind again.
  if (boundSet && boundSet != this) throw std::logic_error("another engine's plug-ins are bound");
  registry_ = &registry;
  bind(registry, fileSelector_);
  bind(registry, fileOpener_);
  bind(registry, pathProvider_);
  bind(registry, preferenceStore_);
  bind(registry, urlLauncher_);
  boundSet = this;
}

const EnginePlugins& EnginePlugins::bound() {
  if (!boundSet) throw std::logic_error("no engine is running");
  return *boundSet;
}

const EnginePlugins* EnginePlugins::boundOrNull() {
  return boundSet;
}

const PluginRegistry& EnginePlugins::registry() const {
  if (!registry_) throw std::logic_error("the engine's plug-ins are not bound yet");
  return *registry_;
}

}  // namespace toolkit
