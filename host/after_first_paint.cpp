#include "host/after_first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Watches every paint of the application until one lands inside the window,
// then goes, leaving the action to the next turn of the loop.
class FirstPaintWatch final : public QObject {
 public:
  FirstPaintWatch(QWidget& window, std::function<void()> action)
      : QObject(&window), window_(&window), action_(std::move(action)) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != window_ && !window_->isAncestorOf(widget)) return false;
    qApp->removeEventFilter(this);
    QTimer::singleShot(0, window_, std::move(action_));
    deleteLater();
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> action_;
};

}  // namespace

void afterFirstPaint(QWidget& window, std::function<void()> action) {
  new FirstPaintWatch(window, std::move(action));
}
