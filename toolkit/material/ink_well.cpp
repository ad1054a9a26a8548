#include "toolkit/material/ink_well.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include "toolkit/material/default_text_style.h"
#include "toolkit/qt/child_host_widget.h"
#include "toolkit/qt/focus_ring.h"
#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {

// The corners of the focus ring around a square area, and a radius that
// makes it round whatever the area's size.
constexpr double kRingRadius = 4;
constexpr double kRoundRing = 1e6;

class TapAreaWidget final : public ChildHostWidget {
 public:
  TapAreaWidget() {
    // Makes Qt send the HoverEnter and HoverLeave events that event() turns into hovered_.
    setAttribute(Qt::WA_Hover);
    // Tab reaches the area, but a click does not move the focus to it, so clicking leaves the
    // focus where it was.
    setFocusPolicy(Qt::TabFocus);
  }

  FocusRing& ring() { return *ring_; }

  std::function<void()> onTap;
  std::function<void()> onSpace;
  std::function<void()> onEscape;
  QColor hover;
  QColor splash;
  QColor focus;
  BorderRadius radius;
  bool circular = false;
  bool autofocus = false;

 protected:
  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        // Looked at once the rebuild that shows this area is over: the
        // control that had the focus may be about to go.
        if (autofocus) QTimer::singleShot(0, this, [this] { takeFocusIfNoneHasIt(); });
        break;
      case QEvent::HoverEnter:
        hovered_ = true;
        update();
        break;
      case QEvent::HoverLeave:
        hovered_ = false;
        pressed_ = false;
        update();
        break;
      case QEvent::FocusIn: {
        // From the keyboard, the tooltip shows as it would under the pointer.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (keyboard && !toolTip().isEmpty())
          QToolTip::showText(mapToGlobal(QPoint(0, height())), toolTip(), this);
        break;
      }
      case QEvent::FocusOut:
        if (!toolTip().isEmpty() && QToolTip::isVisible()) QToolTip::hideText();
        break;
      default:
        break;
    }
    return ChildHostWidget::event(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (!onTap || event->button() != Qt::LeftButton) return event->ignore();
    pressed_ = true;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (!pressed_ || event->button() != Qt::LeftButton) return event->ignore();
    pressed_ = false;
    update();
    // Copied: the handler may rebuild this very widget.
    const std::function<void()> handler = onTap;
    if (rect().contains(event->position().toPoint()) && handler) handler();
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && onEscape) {
      // Copied: the handler may rebuild this very widget.
      const std::function<void()> escape = onEscape;
      return escape();
    }
    const bool space = event->key() == Qt::Key_Space;
    const bool activate = space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Copied: the handler may rebuild this very widget.
    const std::function<void()> handler = space && onSpace ? onSpace : onTap;
    if (!activate || !handler) return ChildHostWidget::keyPressEvent(event);
    handler();
  }
  void paintEvent(QPaintEvent*) override {
    QColor overlay;
    if (onTap && pressed_) {
      overlay = splash;
    } else if (onTap && hovered_) {
      overlay = hover;
    } else if (hasFocus()) {
      overlay = focus;
    }
    if (!overlay.isValid() || overlay.alpha() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (circular) {
      path.addEllipse(QRectF(rect()));
    } else {
      path = roundedRectPath(QRectF(rect()), radius);
    }
    painter.fillPath(path, overlay);
  }

 private:
  void takeFocusIfNoneHasIt() {
    // Checked again because the timer fires on a later turn of the event loop, when an update may
    // have changed the options or the area may be hidden.
    if (!autofocus || !isVisible() || !onTap) return;
    // Asks for the window's own focus widget, which is known even while the window is inactive. A
    // hidden holder, or the window itself, counts as nobody having the focus.
    const QWidget* current = window()->focusWidget();
    if (current && current != window() && current->isVisible()) return;
    setFocus(Qt::OtherFocusReason);
  }

  bool hovered_ = false;
  bool pressed_ = false;
  // The focus colour may be transparent or faint: the ring shows the
  // keyboard's place whatever it is.
  FocusRing* ring_ = new FocusRing(*this);
};

class InkWellElement final : public SingleChildRenderElement {
 public:
  using SingleChildRenderElement::SingleChildRenderElement;

 protected:
  QWidget* createQWidget() override { return new TapAreaWidget(); }
  void updateQWidget(const Widget*) override {
    auto& area = static_cast<TapAreaWidget&>(*qwidget());
    const InkWellOptions& options = static_cast<const InkWell&>(widget()).options();
    const Color base = DefaultTextStyle::of(*this).color.value_or(Colors::black);
    const QColor hover = toQColor(options.hoverColor.value_or(base.withOpacity(0.08)));
    const QColor splash = toQColor(options.splashColor.value_or(base.withOpacity(0.12)));
    const QColor focus = toQColor(options.focusColor);
    const BorderRadius radius = options.borderRadius.value_or(BorderRadius::zero());
    // Only a change of looks repaints: a page rebuilds its tap areas often.
    const bool looksChanged = hover != area.hover || splash != area.splash || focus != area.focus ||
                              radius != area.radius || options.circular != area.circular ||
                              static_cast<bool>(options.onTap) != static_cast<bool>(area.onTap);
    area.onTap = options.onTap;
    area.onSpace = options.onSpace;
    area.onEscape = options.onEscape;
    area.hover = hover;
    area.splash = splash;
    area.focus = focus;
    area.radius = radius;
    area.circular = options.circular;
    area.autofocus = options.autofocus;
    if (area.toolTip() != options.tooltip) area.setToolTip(options.tooltip);
    const Qt::CursorShape cursor = options.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor;
    if (area.cursor().shape() != cursor) area.setCursor(cursor);
    area.ring().setColor(toQColor(base));
    area.ring().surroundWidget(options.circular ? kRoundRing
                                                : std::max(radius.topLeft, kRingRadius));
    if (looksChanged) area.update();
  }
  void placeChildren(const std::vector<QWidget*>& children) override {
    static_cast<TapAreaWidget&>(*qwidget())
        .hostLayout()
        .setChild(children.empty() ? nullptr : children.front());
  }
};

}  // namespace

std::unique_ptr<Element> InkWell::createElement() const {
  return std::make_unique<InkWellElement>(self());
}

}  // namespace toolkit
