#pragma once

#include <QString>

#include "toolkit/foundation/task.h"

namespace toolkit {

// The engine's side of URL launching.
class UrlLauncher {
 public:
  UrlLauncher() = delete;

  // Hands `url` to the desktop's default handler (the browser; the mail
  // program for "mailto:") through the host's URL launcher, and yields
  // whether it was taken. Fails with PluginUnavailableError when the host
  // registered no URL launcher, std::logic_error without an engine. Main
  // thread only.
  static Task<bool> launchUrl(QString url);
};

}  // namespace toolkit
