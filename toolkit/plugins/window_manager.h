#pragma once

#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "toolkit/foundation/task.h"

namespace toolkit {

// Keeps a close guard in place for its own lifetime (see
// WindowManager::guardClose). Empty when nothing was guarded. Move-only.
class CloseGuard {
 public:
  CloseGuard() = default;
  explicit CloseGuard(std::shared_ptr<void> registration)
      : registration_(std::move(registration)) {}

 private:
  std::shared_ptr<void> registration_;
};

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

  // Asks `mayClose` first whenever the user closes the window (its close
  // button, or a Quit that closes it): false leaves the window open, and
  // whoever refused may close it later with closeWithoutAsking. The latest
  // guard is the one asked, as long as its handle lives. When the program is
  // ended from outside (a signal), the guard's `windDown` is called instead:
  // it ends what is under way and then closes with closeWithoutAsking (no
  // `windDown`: the window closes at once). Without an engine or a host
  // window manager nothing is guarded and the handle is empty.
  [[nodiscard]] static CloseGuard guardClose(std::function<bool()> mayClose,
                                             std::function<void()> windDown = {});
  // Closes the window without asking any guard.
  static Task<void> closeWithoutAsking();
};

}  // namespace toolkit
