#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "toolkit/plugins/plugin_registry.h"

namespace toolkit {

// Host half of the window manager: title, geometry limits, maximisability and
// showing of the host's top-level window. Sizes are Qt's device-independent
// pixels of the window's content, the application's own area: a menu bar
// that the desktop puts inside the window (where there is no global menu bar)
// is added on top, so the application gets the space it asked for. Every
// operation throws std::runtime_error once the window is gone. Main thread
// only.
class WindowManagerPlugin final : public NativePlugin {
 public:
  static constexpr char kRegistrarName[] = "WindowManagerPlugin";
  // Manages the window of the registry's view.
  static void registerWith(PluginRegistry& registry);

  // `content`: the application's area inside `window`; null when the window
  // is all content.
  explicit WindowManagerPlugin(QWidget& window, QWidget* content = nullptr)
      : window_(&window), content_(content) {}
  ~WindowManagerPlugin() override;

  // Checks that the window is there; the facility needs nothing else set up.
  void ensureInitialized();
  // Calls `ready` from the event loop once the events queued so far (the
  // window's creation and first layout among them) have been handled. Nothing
  // is called when the window is gone by then.
  void waitUntilReadyToShow(std::function<void()> ready);
  void setTitle(const QString& title);
  // At once; this facility never animates.
  void setSize(QSize size);
  void setMinimumSize(QSize size);
  void setMaximumSize(QSize size);
  // Whether the title bar offers to maximise. A visible window stays visible.
  void setMaximizable(bool maximizable);
  bool isMaximizable() const;
  // Shows the window, raised and active.
  void show();

  // Asks `mayClose` whenever the window is about to close, unless through
  // closeWithoutAsking; false keeps it open. `windDown`, when given, is what
  // endFromOutside calls instead of closing at once. Returns the
  // registration: the guard is dropped when its last handle goes. The latest
  // guard wins.
  std::shared_ptr<void> setCloseGuard(std::function<bool()> mayClose,
                                      std::function<void()> windDown = {});
  // Closes the window, asking no guard.
  void closeWithoutAsking();
  // The program is being ended from outside (a signal): the guard winds down
  // what it was doing and closes the window itself, without asking anyone;
  // with no guard that can, the window closes at once.
  void endFromOutside();

 private:
  class CloseFilter;
  bool mayClose();

  QWidget& window() const;
  // What the window holds around its content (a menu bar, say).
  QSize chrome() const;
  QPointer<QWidget> window_;
  QPointer<QWidget> content_;
  // The current guard; weak, so that the registration's owner decides.
  struct Guard {
    std::function<bool()> mayClose;
    std::function<void()> windDown;
  };
  std::weak_ptr<Guard> guard_;
  bool closingWithoutAsking_ = false;
  QPointer<QObject> closeFilter_;
};

}  // namespace toolkit
