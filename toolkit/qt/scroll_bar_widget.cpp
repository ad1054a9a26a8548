/*
 * Turns content height, viewport height and offset into a thumb rectangle, and mouse input back
 * into offsets. Painting, hit testing and dragging all take their geometry from thumbRect(), so
 * they agree on where the thumb is. The mouse handlers leave offset_ alone: they only pass a wish
 * to onScroll, and the thumb moves once setRange() brings the new value.
 */
#include "toolkit/qt/scroll_bar_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace toolkit {
namespace {

// The thumb never gets shorter than this, so that it stays easy to grab.
constexpr double kMinThumb = 24;
// Clear space around the thumb inside the bar.
constexpr double kInset = 2;

}  // namespace

ScrollBarWidget::ScrollBarWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::NoFocus);
}

void ScrollBarWidget::setRange(double contentHeight, double viewportHeight, double offset) {
  if (content_ == contentHeight && viewport_ == viewportHeight && offset_ == offset) return;
  content_ = contentHeight;
  viewport_ = viewportHeight;
  offset_ = offset;
  update();
}

void ScrollBarWidget::setColors(const QColor& thumb, const QColor& thumbActive) {
  if (thumb_ == thumb && thumbActive_ == thumbActive) return;
  thumb_ = thumb;
  thumbActive_ = thumbActive;
  update();
}

QRectF ScrollBarWidget::thumbRect() const {
  if (maxOffset() <= 0 || content_ <= 0) return {};
  const double track = height() - 2 * kInset;
  // The thumb takes the visible share of the track: a bar 204 high has a track of 200, so a
  // viewport of 204 in content of 1020 gives 40, and in 4080 the raw 10 is raised to 24. The inner
  // min keeps clamp's bounds in order when the track is shorter than the minimum.
  const double length = std::clamp(track * viewport_ / content_, std::min(kMinThumb, track), track);
  const double top = kInset + (track - length) * offset_ / maxOffset();
  return {kInset, top, width() - 2 * kInset, length};
}

void ScrollBarWidget::paintEvent(QPaintEvent*) {
  const QRectF thumb = thumbRect();
  if (thumb.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(hovered_ || dragging_ ? thumbActive_ : thumb_);
  const double radius = thumb.width() / 2;
  painter.drawRoundedRect(thumb, radius, radius);
}

void ScrollBarWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QRectF thumb = thumbRect();
  if (thumb.isEmpty()) return;
  const double y = event->position().y();
  if (y < thumb.top() || y > thumb.bottom()) {
    // The track: a page towards the press.
    if (onScroll) onScroll(offset_ + (y < thumb.top() ? -viewport_ : viewport_));
    return;
  }
  dragging_ = true;
  pressY_ = y;
  pressOffset_ = offset_;
  update();
}

void ScrollBarWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QRectF thumb = thumbRect();
  const double travel = height() - 2 * kInset - thumb.height();
  if (travel <= 0 || !onScroll) return;
  // Counted from the press, not the last move, so overshooting an end adds no drift. With 160
  // pixels of travel and a maximum offset of 816, 10 pixels scroll by 51.
  onScroll(pressOffset_ + (event->position().y() - pressY_) * maxOffset() / travel);
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  update();
}

void ScrollBarWidget::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
}

void ScrollBarWidget::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
}

}  // namespace toolkit
