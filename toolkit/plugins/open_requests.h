#pragma once

#include <functional>

#include "toolkit/foundation/lifetime.h"
#include "toolkit/plugins/native/open_request_plugin.h"

namespace toolkit {

// The engine's side of open requests (see OpenRequestPlugin).
class OpenRequests {
 public:
  OpenRequests() = delete;

  // Makes `listener` receive the host's open requests while `alive` holds;
  // ones that waited arrive from the event loop. Returns false, doing
  // nothing, when there is no engine or the host registered no such plug-in
  // (a screen shown on its own, as in a widget test, gets no requests). Main
  // thread only.
  static bool listen(Lifetime alive, std::function<void(const OpenRequest&)> listener);
  // Tells the host whether the application takes paths now (see
  // OpenRequestPlugin::setAccepting). Nothing without an engine or without
  // the plug-in. Main thread only.
  static void setAccepting(bool accepting);
};

}  // namespace toolkit
