/*
 * Decides when a widget gets a focus ring and where it is painted. Filters on the target, and on
 * its ancestors while a ring is due, feed one function, refresh(), which recomputes everything
 * from the current state and shows, moves or hides a layer parented to the window. Whether the
 * focus counts as the keyboard's is kept per ring in fromKeyboard_, while a flag shared by all
 * rings records the last press seen across the application. Part rectangles go from target to
 * window to layer coordinates on their way to the painter.
 */
#include "toolkit/qt/focus_ring.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>

namespace toolkit {
namespace {

bool isModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// The centre line of the ring around one part.
QPainterPath ringPath(const QRectF& rect, double radius) {
  // 1 + 2 / 2.0 = 2: a 2 pixel pen centred there covers the band from 1 to 3 pixels outside the
  // part.
  const double out = FocusRing::kGap + FocusRing::kWidth / 2.0;
  const QRectF ring = rect.adjusted(-out, -out, out, out);
  // The corner grows with the distance so that the curves stay parallel, up to half the shorter
  // side: a 20 by 20 part with radius 50 gives a 24 by 24 ring and r = min(52, 12) = 12, a circle.
  const double r = std::min(radius + out, std::min(ring.width(), ring.height()) / 2);
  QPainterPath path;
  path.addRoundedRect(ring, r, r);
  return path;
}

}  // namespace

// The window-wide layer that paints the ring; it takes no input.
class FocusRing::Layer final : public QWidget {
 public:
  explicit Layer(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
  }

  // Parts in the window's coordinates; nothing is drawn outside `clip`.
  void show(const QList<Part>& parts, const QColor& color, const QRect& clip) {
    QRectF bounds;
    for (const Part& part : parts) bounds |= part.rect;
    // One pixel more than the ring's outer edge, leaving room for antialiasing and fractional
    // rectangles.
    const int reach = kGap + kWidth + 1;
    const QRect area = bounds.toAlignedRect().adjusted(-reach, -reach, reach, reach);
    parts_ = parts;
    // From window to layer coordinates: a part at (100, 50) gives an area starting at (96, 46), so
    // the part lands at (4, 4). The clip needs the same shift.
    for (Part& part : parts_) part.rect.translate(-area.topLeft());
    color_ = color;
    clip_ = clip.translated(-area.topLeft());
    setGeometry(area);
    QWidget::show();
    raise();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color_, kWidth));
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(clip_);
    for (const Part& part : parts_) painter.drawPath(ringPath(part.rect, part.radius));
  }

 private:
  QList<Part> parts_;
  QColor color_;
  QRect clip_;
};

namespace {

// Written by InputWatch and also by a ring whose target gains focus by Tab, Backtab or a shortcut.
bool lastPressWasKey = false;

// Sees every key and button press of the application, whichever widget, menu
// or shortcut takes it, so keyboardLeads answers for the user's last press.
class InputWatch final : public QObject {
 public:
  // Once per application object; it goes with it.
  static void ensureInstalled() {
    // A QPointer, so it turns null when the application object deletes the watch, and a later
    // application object gets a new one.
    static QPointer<InputWatch> watch;
    QCoreApplication* application = QCoreApplication::instance();
    if (watch || !application) return;
    watch = new InputWatch(application);
    application->installEventFilter(watch);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      // A key that triggers a shortcut may never arrive as a KeyPress; this event precedes it.
      case QEvent::ShortcutOverride:
        // Modifiers don't count, so holding Ctrl for a click doesn't make the keyboard lead.
        if (!isModifierKey(static_cast<QKeyEvent*>(event)->key())) lastPressWasKey = true;
        break;
      case QEvent::MouseButtonPress:
        lastPressWasKey = false;
        break;
      default:
        break;
    }
    // Only observes: returning true would swallow the event for the whole application.
    return false;
  }

 private:
  explicit InputWatch(QObject* application) : QObject(application) {}
};

}  // namespace

FocusRing::FocusRing(QWidget& target) : QObject(&target), target_(target) {
  setObjectName(QString::fromLatin1(kObjectName));
  InputWatch::ensureInstalled();
  target_.installEventFilter(this);
}

FocusRing* FocusRing::of(const QWidget& widget) {
  // Looked up as a plain QObject and cast, so the object name alone identifies a ring: no other
  // direct child may carry it.
  return static_cast<FocusRing*>(
      widget.findChild<QObject*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly));
}

FocusRing::~FocusRing() {
  watchAncestors(false);
  // The layer is the window's child, not this object's, so it must be deleted here; the pointer is
  // already null if the window deleted it first.
  delete layer_.data();
}

void FocusRing::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  refresh();
}

void FocusRing::surroundWidget(double radius) {
  wholeWidget_ = true;
  radius_ = radius;
  parts_.clear();
  refresh();
}

void FocusRing::surroundParts(const QList<Part>& parts) {
  wholeWidget_ = false;
  parts_ = parts;
  refresh();
}

bool FocusRing::keyboardFocused() const {
  return fromKeyboard_ && target_.hasFocus();
}

bool FocusRing::isShown() const {
  return layer_ && layer_->isVisible();
}

QRect FocusRing::shownRect() const {
  if (!isShown()) return {};
  QRectF outer;
  const double out = kGap + kWidth;
  for (const Part& part : currentParts()) {
    const QPointF origin = target_.mapTo(target_.window(), QPointF(0, 0));
    outer |= part.rect.translated(origin).adjusted(-out, -out, out, out);
  }
  return outer.toAlignedRect();
}

QList<FocusRing::Part> FocusRing::currentParts() const {
  if (!wholeWidget_) return parts_;
  return {Part{QRectF(target_.rect()), radius_}};
}

bool FocusRing::keyboardLeads() {
  return lastPressWasKey;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &target_) {
    switch (event->type()) {
      case QEvent::FocusIn:
        switch (static_cast<QFocusEvent*>(event)->reason()) {
          case Qt::TabFocusReason:
          case Qt::BacktabFocusReason:
          case Qt::ShortcutFocusReason:
            fromKeyboard_ = true;
            lastPressWasKey = true;
            break;
          case Qt::OtherFocusReason:
            // Focus set by the program has no origin of its own, so it takes that of the user's
            // last press.
            fromKeyboard_ = lastPressWasKey;
            break;
          // Back from the widget's own list, or from another window.
          case Qt::PopupFocusReason:
          case Qt::ActiveWindowFocusReason:
            break;
          default:
            fromKeyboard_ = false;
            break;
        }
        refresh();
        break;
      case QEvent::KeyPress:
        // After a click, the first real key press turns the ring on; Shift or Ctrl alone does not.
        if (isModifierKey(static_cast<QKeyEvent*>(event)->key())) break;
        if (!fromKeyboard_) {
          fromKeyboard_ = true;
          refresh();
        }
        break;
      case QEvent::ParentChange:
        // The watched list belongs to the old parent chain. Emptying it lets refresh() install
        // filters on the new one, which it does only when the list is empty.
        watchAncestors(false);
        refresh();
        break;
      case QEvent::FocusOut:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::EnabledChange:
        refresh();
        break;
      default:
        break;
    }
  }
  // The widget or one of its parents moved or changed size.
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) refresh();
  return QObject::eventFilter(watched, event);
}

void FocusRing::watchAncestors(bool watch) {
  // Old filters go first, so calling again never leaves stale entries; ancestors deleted meanwhile
  // read as null.
  for (const QPointer<QWidget>& widget : watched_) {
    if (widget) widget->removeEventFilter(this);
  }
  watched_.clear();
  if (!watch) return;
  // Stops below the window: moving the window itself changes no position measured inside it.
  for (QWidget* widget = target_.parentWidget(); widget && !widget->isWindow();
       widget = widget->parentWidget()) {
    widget->installEventFilter(this);
    watched_.push_back(widget);
  }
}

// Can be called at any time and repeatedly, since it derives the outcome afresh from the target's
// state. Setters and event handlers change their fields first, then call it.
void FocusRing::refresh() {
  const QList<Part> parts = currentParts();
  const bool show = fromKeyboard_ && target_.hasFocus() && target_.isVisible() && !parts.isEmpty();
  if (!show) {
    if (layer_) layer_->hide();
    watchAncestors(false);
    return;
  }
  QWidget* window = target_.window();
  // What the ancestors leave of the widget (a scrolling view clips its
  // children), in the window's coordinates. Scrolled out of sight, the
  // widget shows no ring; its ancestors stay watched, so the ring comes back
  // with it.
  QRect within = window->rect();
  for (QWidget* widget = target_.parentWidget(); widget && widget != window;
       widget = widget->parentWidget()) {
    within &= QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
  }
  if (!within.intersects(QRect(target_.mapTo(window, QPoint(0, 0)), target_.size()))) {
    if (layer_) layer_->hide();
    if (watched_.isEmpty()) watchAncestors(true);
    return;
  }
  const int reach = kGap + kWidth;
  // The target may now be in another window. Deleting the layer nulls the QPointer, so the next
  // line creates one in the right window.
  if (layer_ && layer_->parentWidget() != window) delete layer_.data();
  if (!layer_) layer_ = new Layer(window);
  const QPointF origin = target_.mapTo(window, QPointF(0, 0));
  QList<Part> onWindow = parts;
  for (Part& part : onWindow) part.rect.translate(origin);
  // Widened by the ring's 3 pixels: for a widget flush with a parent's left edge at x = 100, the
  // ring starts at 97 and would otherwise lose that side.
  layer_->show(onWindow, color_, within.adjusted(-reach, -reach, reach, reach));
  if (watched_.isEmpty()) watchAncestors(true);
}

}  // namespace toolkit
