#pragma once

#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>

#include "toolkit/foundation/lifetime.h"
#include "toolkit/plugins/plugin_registry.h"

namespace toolkit {

// What the host asks the application to open: paths it was started with (or
// that the desktop hands it later), or the user's wish to pick files or a
// folder from the menu.
struct OpenRequest {
  enum class Kind { paths, chooseFiles, chooseFolder };
  Kind kind = Kind::paths;
  // Only for Kind::paths: as given, files and folders alike.
  QStringList paths;
};

// Host half of open requests. The host posts; the application listens once
// its screen is up. Requests posted before anyone listens wait in order, so
// paths given at start are taken once the start-up has settled. Main thread
// only.
class OpenRequestPlugin final : public NativePlugin {
 public:
  static constexpr char kRegistrarName[] = "OpenRequestPlugin";
  static void registerWith(PluginRegistry& registry);
  // `context` (the engine's view) bounds deferred deliveries.
  explicit OpenRequestPlugin(QObject& context) : context_(&context) {}

  using Listener = std::function<void(const OpenRequest&)>;

  // Delivers `request` to the listener at once, or keeps it until there is one.
  void post(OpenRequest request);

  // Makes `listener` the one listener while `alive` holds, replacing any
  // earlier one. Requests that waited are delivered from the event loop, one
  // by one, never inside this call.
  void listen(Lifetime alive, Listener listener);

  // Whether the application takes paths now (a busy screen refuses them), so
  // that the host can show its commands for adding files as unavailable.
  // True until the application says otherwise.
  bool accepting() const { return accepting_; }
  void setAccepting(bool accepting);
  // Called with each change of accepting(); the host sets it once.
  std::function<void(bool accepting)> onAcceptingChanged;

 private:
  bool listening() const { return listener_ && alive_.isAlive(); }
  void deliverWaiting();

  QPointer<QObject> context_;
  Lifetime alive_;
  Listener listener_;
  std::deque<OpenRequest> waiting_;
  bool accepting_ = true;
};

}  // namespace toolkit
