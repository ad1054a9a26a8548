/*
 * Forwards the engine's window calls to the host's WindowManagerPlugin. The coroutines act on it
 * directly, and only waitUntilReadyToShow awaits something, a callback the host runs from the
 * event loop. guardClose is an ordinary function that hands back the guard's handle at once.
 */
#include "toolkit/plugins/window_manager.h"

#include "toolkit/foundation/pending.h"
#include "toolkit/plugins/engine_plugins.h"
#include "toolkit/plugins/native/window_manager_plugin.h"

namespace toolkit {
namespace {

// Looked up on each call: the host half is not bound ahead like the others.
WindowManagerPlugin& host() {
  // require() throws when the plug-in is absent, so callers use the reference unchecked.
  return EnginePlugins::bound().registry().require<WindowManagerPlugin>();
}

}  // namespace

Task<void> WindowManager::ensureInitialized() {
  host().ensureInitialized();
  co_return;
}

Task<void> WindowManager::waitUntilReadyToShow() {
  // A window that goes away first drops the completer, which fails the wait.
  auto completer = std::make_shared<Completer<void>>();
  const Pending<void> ready = completer->pending();
  host().waitUntilReadyToShow([completer] { completer->complete(); });
  co_await ready;
}

Task<void> WindowManager::setTitle(QString title) {
  host().setTitle(title);
  co_return;
}

Task<void> WindowManager::setSize(QSize size) {
  // The host adds what surrounds the content: 800x600 with a 24-pixel menu bar inside the window
  // makes it 800x624.
  host().setSize(size);
  co_return;
}

Task<void> WindowManager::setMinimumSize(QSize size) {
  host().setMinimumSize(size);
  co_return;
}

Task<void> WindowManager::setMaximumSize(QSize size) {
  host().setMaximumSize(size);
  co_return;
}

Task<void> WindowManager::setMaximizable(bool maximizable) {
  host().setMaximizable(maximizable);
  co_return;
}

Task<void> WindowManager::show() {
  host().show();
  co_return;
}

CloseGuard WindowManager::guardClose(std::function<bool()> mayClose,
                                     std::function<void()> windDown) {
  // Guarding is optional, so this avoids host(), which would throw.
  const EnginePlugins* plugins = EnginePlugins::boundOrNull();
  if (!plugins) return {};
  auto* plugin = plugins->registry().find<WindowManagerPlugin>();
  if (!plugin) return {};
  // The plug-in keeps only a weak pointer; the returned CloseGuard is what keeps the guard alive.
  return CloseGuard(plugin->setCloseGuard(std::move(mayClose), std::move(windDown)));
}

Task<void> WindowManager::closeWithoutAsking() {
  host().closeWithoutAsking();
  co_return;
}

}  // namespace toolkit
