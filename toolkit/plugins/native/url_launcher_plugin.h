#pragma once

#include <QUrl>

#include "toolkit/plugins/plugin_registry.h"

namespace toolkit {

// Host half of URL launching: hands addresses to the desktop.
class UrlLauncherPlugin final : public NativePlugin {
 public:
  static constexpr char kRegistrarName[] = "UrlLauncherPlugin";
  static void registerWith(PluginRegistry& registry);

  // Gives `url` to QDesktopServices::openUrl: the desktop's default handler
  // (the browser, the mail program for "mailto:"), or a handler the program
  // installed for the scheme with QDesktopServices::setUrlHandler (tests do,
  // to see the address without opening a browser). Returns whether it was
  // taken; does not wait for the handler to finish. Main thread only.
  bool launch(const QUrl& url);
};

}  // namespace toolkit
