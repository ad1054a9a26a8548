#pragma once

#include <QSize>
#include <QString>

#include "toolkit/foundation/task.h"

namespace toolkit {

// The engine's side of the window manager: the host window's title, size
// limits, maximisability and showing. Sizes are device-independent pixels of
// the window's content. Every call fails with PluginUnavailableError when the
// host registered no window manager, std::logic_error without an engine, and
// std::runtime_error once the window is gone. Main thread only.
class WindowManager {
 public:
  WindowManager() = delete;

  static Task<void> ensureInitialized();
  // Completes from the event loop once the window is ready to be shown.
  static Task<void> waitUntilReadyToShow();
  static Task<void> setTitle(QString title);
  // At once, without animation.
  static Task<void> setSize(QSize size);
  static Task<void> setMinimumSize(QSize size);
  static Task<void> setMaximumSize(QSize size);
  static Task<void> setMaximizable(bool maximizable);
  // Visible, raised and active.
  static Task<void> show();
};

}  // namespace toolkit
