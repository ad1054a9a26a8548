#include "toolkit/plugins/open_requests.h"

#include "toolkit/engine/engine.h"
#include "toolkit/foundation/main_thread.h"

namespace toolkit {

bool OpenRequests::listen(Lifetime alive, std::function<void(const OpenRequest&)> listener) {
  requireMainThread("OpenRequests::listen");
  Engine* engine = Engine::currentOrNull();
  if (!engine) return false;
  auto* host = dynamic_cast<OpenRequestPlugin*>(
      engine->registry().plugin(QString::fromLatin1(OpenRequestPlugin::kRegistrarName)));
  if (!host) return false;
  host->listen(std::move(alive), std::move(listener));
  return true;
}

}  // namespace toolkit
