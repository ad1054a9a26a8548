#include "toolkit/plugins/native/window_manager_plugin.h"

#include <QCloseEvent>
#include <QLayout>
#include <QTimer>
#include <stdexcept>

namespace toolkit {

// Sees the window's close events before the window does.
class WindowManagerPlugin::CloseFilter final : public QObject {
 public:
  CloseFilter(WindowManagerPlugin& plugin, QObject* parent) : QObject(parent), plugin_(plugin) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close || watched != parent()) return false;
    if (plugin_.mayClose()) return false;
    event->ignore();
    return true;
  }

 private:
  WindowManagerPlugin& plugin_;
};

void WindowManagerPlugin::registerWith(PluginRegistry& registry) {
  registry.registerPlugin(
      QString::fromLatin1(kRegistrarName),
      std::make_unique<WindowManagerPlugin>(*registry.view().window(), &registry.view()));
}

QWidget& WindowManagerPlugin::window() const {
  if (!window_) throw std::runtime_error("the window managed by the window manager is gone");
  return *window_;
}

QSize WindowManagerPlugin::chrome() const {
  QWidget& target = window();
  if (!content_ || content_ == &target) return {0, 0};
  // The window's own child that holds the content fills the application's
  // area. Its size is read after the window has placed its children for its
  // current size: a hidden window does not do that on a resize by itself.
  QWidget* holder = content_;
  while (holder->parentWidget() && holder->parentWidget() != &target)
    holder = holder->parentWidget();
  if (QLayout* layout = target.layout()) {
    layout->invalidate();
    layout->activate();
  }
  return target.size() - holder->size();
}

void WindowManagerPlugin::ensureInitialized() {
  window();
}

void WindowManagerPlugin::waitUntilReadyToShow(std::function<void()> ready) {
  QTimer::singleShot(0, &window(), std::move(ready));
}

void WindowManagerPlugin::setTitle(const QString& title) {
  window().setWindowTitle(title);
}

void WindowManagerPlugin::setSize(QSize size) {
  window().resize(size + chrome());
}

void WindowManagerPlugin::setMinimumSize(QSize size) {
  window().setMinimumSize(size + chrome());
}

void WindowManagerPlugin::setMaximumSize(QSize size) {
  window().setMaximumSize(size + chrome());
}

void WindowManagerPlugin::setMaximizable(bool maximizable) {
  QWidget& target = window();
  // Without CustomizeWindowHint the desktop picks the title bar's buttons
  // itself and ignores the maximise hint.
  Qt::WindowFlags flags = target.windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint;
  flags.setFlag(Qt::WindowMaximizeButtonHint, maximizable);
  if (flags == target.windowFlags()) return;
  // Changing the flags recreates the native window hidden.
  const bool visible = target.isVisible();
  target.setWindowFlags(flags);
  if (visible) target.show();
}

bool WindowManagerPlugin::isMaximizable() const {
  const Qt::WindowFlags flags = window().windowFlags();
  return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowMaximizeButtonHint);
}

void WindowManagerPlugin::show() {
  QWidget& target = window();
  target.show();
  target.raise();
  target.activateWindow();
}

WindowManagerPlugin::~WindowManagerPlugin() {
  // The filter lives on the window, which may outlive this plug-in.
  delete closeFilter_.data();
}

std::shared_ptr<void> WindowManagerPlugin::setCloseGuard(std::function<bool()> mayClose,
                                                         std::function<void()> windDown) {
  QWidget& target = window();
  if (!closeFilter_) {
    // Owned by the window, and taken away with this plug-in.
    auto* filter = new CloseFilter(*this, &target);
    target.installEventFilter(filter);
    closeFilter_ = filter;
  }
  auto guard = std::make_shared<Guard>(Guard{std::move(mayClose), std::move(windDown)});
  guard_ = guard;
  return guard;
}

bool WindowManagerPlugin::mayClose() {
  if (closingWithoutAsking_) return true;
  const std::shared_ptr<Guard> guard = guard_.lock();
  return !guard || !guard->mayClose || guard->mayClose();
}

void WindowManagerPlugin::closeWithoutAsking() {
  QWidget& target = window();
  closingWithoutAsking_ = true;
  const bool closed = target.close();
  closingWithoutAsking_ = false;
  (void)closed;
}

void WindowManagerPlugin::endFromOutside() {
  const std::shared_ptr<Guard> guard = guard_.lock();
  if (guard && guard->windDown) return guard->windDown();
  closeWithoutAsking();
}

}  // namespace toolkit
