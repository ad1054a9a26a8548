/*
 * Both calls look up the host's plug-in afresh through the bound engine and give up quietly when
 * either is missing.
 */
#include "toolkit/plugins/open_requests.h"

#include "toolkit/foundation/main_thread.h"
#include "toolkit/plugins/engine_plugins.h"

namespace toolkit {

bool OpenRequests::listen(Lifetime alive, std::function<void(const OpenRequest&)> listener) {
  requireMainThread("OpenRequests::listen");
  const EnginePlugins* plugins = EnginePlugins::boundOrNull();
  if (!plugins) return false;
  // find() rather than require(): a host without the plug-in yields null here instead of an
  // exception.
  auto* host = plugins->registry().find<OpenRequestPlugin>();
  if (!host) return false;
  host->listen(std::move(alive), std::move(listener));
  return true;
}

void OpenRequests::setAccepting(bool accepting) {
  requireMainThread("OpenRequests::setAccepting");
  const EnginePlugins* plugins = EnginePlugins::boundOrNull();
  if (!plugins) return;
  if (auto* host = plugins->registry().find<OpenRequestPlugin>()) host->setAccepting(accepting);
}

}  // namespace toolkit
