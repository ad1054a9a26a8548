/*
 * Turns decoration, padding and margin into Qt's terms. Margin and padding together become the
 * layout's contents margins, which place the child, while painting removes the margin alone, so
 * the decoration also lies behind the padding. The setters for decoration and margin also refresh
 * the opacity flag, which depends on both.
 */
#include "toolkit/qt/box_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "toolkit/qt/qt_conversions.h"

namespace toolkit {

BoxWidget::BoxWidget(QWidget* parent) : QWidget(parent), layout_(new SingleChildLayout(this)) {}

void BoxWidget::setDecoration(const std::optional<BoxDecoration>& decoration) {
  if (decoration_ == decoration) return;
  decoration_ = decoration;
  updateOpaque();
  update();
}

void BoxWidget::setPadding(const EdgeInsets& padding) {
  // No update() here: padding moves the child but leaves the decoration's rectangle as it was.
  padding_ = padding;
  applyMargins();
}

void BoxWidget::setMargin(const EdgeInsets& margin) {
  if (margin_ == margin) return;
  margin_ = margin;
  applyMargins();
  updateOpaque();
  update();
}

// With this attribute Qt does not clear what lies behind, so a wrong claim would leave stale
// pixels. Translucent fills, circles, rounded corners and margins therefore rule it out.
void BoxWidget::updateOpaque() {
  // A box whose fill covers every pixel tells Qt so: a repaint inside it then
  // starts here instead of at the window.
  const bool covers =
      decoration_ && decoration_->color && decoration_->color->alpha8() == 255 &&
      decoration_->shape == BoxShape::rectangle &&
      decoration_->borderRadius.value_or(BorderRadius::zero()) == BorderRadius::zero() &&
      margin_ == EdgeInsets();
  if (testAttribute(Qt::WA_OpaquePaintEvent) != covers)
    setAttribute(Qt::WA_OpaquePaintEvent, covers);
}

void BoxWidget::applyMargins() {
  // One conversion of the sum, so the two roundings cannot add up.
  const QMargins margins = toQMargins(
      EdgeInsets::only(margin_.left + padding_.left, margin_.top + padding_.top,
                       margin_.right + padding_.right, margin_.bottom + padding_.bottom));
  if (layout_->contentsMargins() != margins) layout_->setContentsMargins(margins);
}

void BoxWidget::setFixedExtent(std::optional<double> width, std::optional<double> height) {
  // -1 marks an absent side, which then ranges from 0 to QWIDGETSIZE_MAX. A width of 120.5 rounds
  // to 121 and becomes both minimum and maximum.
  const int w = width ? static_cast<int>(std::lround(*width)) : -1;
  const int h = height ? static_cast<int>(std::lround(*height)) : -1;
  setMinimumSize(w < 0 ? 0 : w, h < 0 ? 0 : h);
  setMaximumSize(w < 0 ? QWIDGETSIZE_MAX : w, h < 0 ? QWIDGETSIZE_MAX : h);
}

void BoxWidget::paintEvent(QPaintEvent*) {
  if (!decoration_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintDecoration(painter, QRectF(rect().marginsRemoved(toQMargins(margin_))), *decoration_);
}

}  // namespace toolkit
