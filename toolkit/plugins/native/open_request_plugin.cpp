#include "toolkit/plugins/native/open_request_plugin.h"

#include <QTimer>

namespace toolkit {

void OpenRequestPlugin::registerWith(PluginRegistry& registry) {
  registry.registerPlugin(QString::fromLatin1(kRegistrarName),
                          std::make_unique<OpenRequestPlugin>(registry.view()));
}

void OpenRequestPlugin::post(OpenRequest request) {
  if (!listening() || !waiting_.empty()) {
    waiting_.push_back(std::move(request));
    return;
  }
  // Copied: the listener may replace itself.
  const Listener listener = listener_;
  listener(request);
}

void OpenRequestPlugin::listen(Lifetime alive, Listener listener) {
  alive_ = std::move(alive);
  listener_ = std::move(listener);
  if (waiting_.empty() || !context_) return;
  // Outside the caller's frame: a listener set up while its screen mounts
  // must not change that screen before it is built.
  QTimer::singleShot(0, context_, [this, alive = alive_] {
    if (alive.isAlive()) deliverWaiting();
  });
}

void OpenRequestPlugin::setAccepting(bool accepting) {
  if (accepting == accepting_) return;
  accepting_ = accepting;
  if (onAcceptingChanged) onAcceptingChanged(accepting);
}

void OpenRequestPlugin::deliverWaiting() {
  while (listening() && !waiting_.empty()) {
    const OpenRequest request = std::move(waiting_.front());
    waiting_.pop_front();
    const Listener listener = listener_;
    listener(request);
  }
}

}  // namespace toolkit
