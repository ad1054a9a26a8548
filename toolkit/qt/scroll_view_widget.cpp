#include "toolkit/qt/scroll_view_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "toolkit/qt/focus_ring.h"
#include "toolkit/qt/widget_view.h"

namespace toolkit {
namespace {

// One line of scrolling (an arrow on the viewport, a third of a wheel notch
// with the usual three lines a notch), logical pixels.
constexpr double kLine = 20;
// What a focus ring takes around a child, logical pixels.
constexpr double kRingRoom = 4;

// The first widget in `root` (itself included) that takes the focus by Tab.
QWidget* firstFocusable(QWidget* root) {
  const auto takes = [](const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled();
  };
  if (takes(root)) return root;
  // isVisibleTo(root) ignores whether root itself is on screen yet, so a child that was just built
  // can still be given the focus.
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (takes(widget) && widget->isVisibleTo(root)) return widget;
  }
  return nullptr;
}

std::optional<LazyGridGeometry::Step> stepOf(const QKeyEvent& event) {
  // Combinations with these modifiers give no step and so pass on to others. Shift is not among
  // them: Shift+Down steps like Down.
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  using Step = LazyGridGeometry::Step;
  switch (event.key()) {
    case Qt::Key_Left:
      return Step::left;
    case Qt::Key_Right:
      return Step::right;
    case Qt::Key_Up:
      return Step::up;
    case Qt::Key_Down:
      return Step::down;
    case Qt::Key_PageUp:
      return Step::pageUp;
    case Qt::Key_PageDown:
      return Step::pageDown;
    case Qt::Key_Home:
      return Step::first;
    case Qt::Key_End:
      return Step::last;
    default:
      return {};
  }
}

}  // namespace

ScrollViewWidget::ScrollViewWidget(QWidget* parent)
    : QWidget(parent),
      content_(new QWidget(this)),
      bar_(new ScrollBarWidget(this)),
      ring_(new FocusRing(*this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::NoFocus);
  bar_->raise();
  bar_->onScroll = [this](double offset) { setOffset(offset); };
  // The focus can reach a child by Tab, by a click or from code. The application's signal reports
  // all of these, while this widget's own focus events would not tell of its children's.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget*, QWidget* now) { follow(now); });
}

ScrollViewWidget::~ScrollViewWidget() {
  // The children go after this part of the object: no more following.
  disconnect(focusWatch_);
}

// The new content may be shorter than the old offset allows, hence the clamp. Unlike setOffset(),
// this calls no viewportChanged, so a caller that needs another band has to ask for it.
void ScrollViewWidget::setGeometryModel(const LazyGridGeometry& geometry) {
  model_ = geometry;
  offset_ = std::clamp(offset_, 0.0, maxOffset());
  layOut();
}

LazyGridGeometry ScrollViewWidget::geometry() const {
  LazyGridGeometry geometry = model_;
  geometry.width = width();
  // Measured at the full width first; only content that overflows there gives up the bar's width.
  // A viewport 200 wide thus leaves 190 to the children when they overflow. Starting from the full
  // width each time keeps the result independent of whether the bar is shown at the moment.
  if (geometry.contentHeight() > height()) geometry.width = width() - ScrollBarWidget::kWidth;
  return geometry;
}

void ScrollViewWidget::setBarColors(const QColor& thumb, const QColor& thumbActive) {
  bar_->setColors(thumb, thumbActive);
}

void ScrollViewWidget::setFocusRingColor(const QColor& color) {
  ring_->setColor(color);
}

void ScrollViewWidget::setTakesFocus(bool takes) {
  const Qt::FocusPolicy policy = takes ? Qt::StrongFocus : Qt::NoFocus;
  if (focusPolicy() != policy) setFocusPolicy(policy);
  // Children that take the focus are reached through the view, as one stop.
  if (property(WidgetView::kOneTabStop).toBool() == takes)
    setProperty(WidgetView::kOneTabStop, !takes);
}

void ScrollViewWidget::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (!property(WidgetView::kOneTabStop).toBool() || !hooks_.childWidget) return;
  // Handed on inside: to the child focused last, else the first in view.
  int wanted = lastFocused_;
  if (wanted < 0 || wanted >= model_.count) wanted = bandToBuild(0).first;
  if (wanted < 0 || wanted >= model_.count) return;
  showChild(wanted);
  // A copy: building the child runs a frame, which may take this view away.
  const std::function<QWidget*(int)> childWidget = hooks_.childWidget;
  QWidget* child = childWidget(wanted);
  if (QWidget* focusable = child ? firstFocusable(child) : nullptr)
    focusable->setFocus(event->reason());
}

double ScrollViewWidget::maxOffset() const {
  return std::max(0.0, geometry().contentHeight() - height());
}

void ScrollViewWidget::setOffset(double offset) {
  offset = std::clamp(offset, 0.0, maxOffset());
  // Compared after clamping, so pushing further at an end neither lays out nor calls the hook.
  if (offset == offset_) return;
  offset_ = offset;
  layOut();
  // Comes last, when the content and the bar already match the new offset, so the owner can query
  // the view from inside the hook.
  if (hooks_.viewportChanged) hooks_.viewportChanged();
}

LazyGridGeometry::Range ScrollViewWidget::bandToBuild(double cacheExtent) const {
  // At offset 300, height 400 and an extent of 100 the band is 200 to 800. The ends are not
  // clamped here: at offset 0 it starts at -100.
  return geometry().indicesBetween(offset_ - cacheExtent, offset_ + height() + cacheExtent);
}

void ScrollViewWidget::showChild(int index) {
  const LazyGridGeometry geometry = this->geometry();
  const QRectF rect = geometry.itemRect(index);
  // The first and last rows bring their padding along; the others a margin,
  // room for the focus ring around the child.
  const double margin = std::max(geometry.spacing, kRingRoom);
  const double top = index < geometry.columns() ? 0 : rect.top() - margin;
  // index / columns() + 1 is the child's row counted from one: with 3 columns and 3 rows, index 6
  // gives 3 and so is in the last row.
  const double bottom = index / geometry.columns() + 1 >= geometry.rows() ? geometry.contentHeight()
                                                                          : rect.bottom() + margin;
  setOffset(LazyGridGeometry::offsetShowing(top, bottom, offset_, height()));
}

QSize ScrollViewWidget::sizeHint() const {
  return {200, 200};
}

bool ScrollViewWidget::barShown() const {
  return model_.count > 0 && geometry().contentHeight() > height();
}

void ScrollViewWidget::layOut() {
  const LazyGridGeometry geometry = this->geometry();
  const int contentHeight = static_cast<int>(std::ceil(geometry.contentHeight()));
  // Children keep their places inside the content; scrolling moves only this widget. Its height is
  // rounded up so that a fraction of the last row is not cut off, and is never less than the
  // viewport's.
  content_->setGeometry(0, -static_cast<int>(std::lround(offset_)),
                        static_cast<int>(std::lround(geometry.width)),
                        std::max(height(), contentHeight));
  bar_->setGeometry(width() - ScrollBarWidget::kWidth, 0, ScrollBarWidget::kWidth, height());
  bar_->setVisible(barShown());
  bar_->setRange(geometry.contentHeight(), height(), offset_);
}

void ScrollViewWidget::resizeEvent(QResizeEvent*) {
  offset_ = std::clamp(offset_, 0.0, maxOffset());
  layOut();
  // Reported even if the offset stayed the same, because the children's rectangles depend on the
  // width and the band on the height.
  if (hooks_.viewportChanged) hooks_.viewportChanged();
}

void ScrollViewWidget::wheelEvent(QWheelEvent* event) {
  // A touchpad reports pixels; a wheel reports notches of 120.
  const double delta = !event->pixelDelta().isNull() ? event->pixelDelta().y()
                                                     : event->angleDelta().y() / 120.0 *
                                                           QApplication::wheelScrollLines() * kLine;
  const double before = offset_;
  // Turning the wheel towards the user gives a negative delta, so it is subtracted: one notch at
  // three lines is -60, and the offset grows by 60.
  setOffset(offset_ - delta);
  // At an end the wheel is left to whatever holds the view.
  event->setAccepted(offset_ != before);
}

void ScrollViewWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<LazyGridGeometry::Step> step = stepOf(*event);
  QWidget* focused = QApplication::focusWidget();
  const bool taken =
      step && (focused && content_->isAncestorOf(focused) ? moveFocus(*step) : scrollBy(*step));
  // A key that was not taken goes to the base class, which ignores it so that the parent widget
  // can have it.
  if (!taken) QWidget::keyPressEvent(event);
}

void ScrollViewWidget::follow(QWidget* focused) {
  if (!focused || !content_->isAncestorOf(focused)) return;
  const int index = hooks_.indexOf ? hooks_.indexOf(focused) : -1;
  if (index >= 0) {
    lastFocused_ = index;
    return showChild(index);
  }
  const QRect rect(focused->mapTo(content_, QPoint(0, 0)), focused->size());
  setOffset(LazyGridGeometry::offsetShowing(rect.top(), rect.bottom() + 1, offset_, height()));
}

bool ScrollViewWidget::moveFocus(LazyGridGeometry::Step step) {
  const int current = hooks_.indexOf ? hooks_.indexOf(QApplication::focusWidget()) : -1;
  if (current < 0) return false;
  const LazyGridGeometry geometry = this->geometry();
  const int target = geometry.stepFrom(current, step, geometry.rowsPerPage(height()));
  // With nowhere to go the key still counts as taken, so an outer view does not scroll at the edge
  // of this one.
  if (target < 0 || target == current) return true;
  showChild(target);
  // A copy: building the child runs a frame, which may take this view away.
  const std::function<QWidget*(int)> childWidget = hooks_.childWidget;
  // From here on only locals are used, since the view may be gone when the call returns. A child
  // without a widget, or with nothing to focus, leaves the focus where it was.
  QWidget* child = childWidget ? childWidget(target) : nullptr;
  if (QWidget* focusable = child ? firstFocusable(child) : nullptr)
    focusable->setFocus(Qt::TabFocusReason);
  return true;
}

bool ScrollViewWidget::scrollBy(LazyGridGeometry::Step step) {
  using Step = LazyGridGeometry::Step;
  // Steps may overshoot, as setOffset() clamps them. Vertical keys count as taken even at an end,
  // unlike the wheel; left and right are refused.
  switch (step) {
    case Step::up:
      setOffset(offset_ - kLine);
      return true;
    case Step::down:
      setOffset(offset_ + kLine);
      return true;
    case Step::pageUp:
      setOffset(offset_ - height());
      return true;
    case Step::pageDown:
      setOffset(offset_ + height());
      return true;
    case Step::first:
      setOffset(0);
      return true;
    case Step::last:
      setOffset(maxOffset());
      return true;
    case Step::left:
    case Step::right:
      return false;
  }
  return false;
}

}  // namespace toolkit
