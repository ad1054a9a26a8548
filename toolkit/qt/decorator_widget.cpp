#include "toolkit/qt/decorator_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {
// Where the label starts, measured from the frame's left edge.
constexpr double kLabelInset = 12.0;
}  // namespace

DecoratorWidget::DecoratorWidget(QWidget* parent) : QWidget(parent), layout_(new SingleChildLayout(this)) {}

void DecoratorWidget::setFrame(const InputBorder& border, const QString& label, const QFont& labelFont,
                               const QColor& labelColor, const EdgeInsets& contentPadding) {
  if (framed_ && border == border_ && label == label_ && labelFont == labelFont_ &&
      labelColor == labelColor_ && contentPadding == padding_) {
    return;  // a rebuild with the same frame repaints nothing
  }
  framed_ = true;
  border_ = border;
  label_ = label;
  labelFont_ = labelFont;
  labelColor_ = labelColor;
  padding_ = contentPadding;
  // The top line runs through the middle of the label; the control starts
  // below the line, after the padding.
  EdgeInsets margins = contentPadding;
  margins.top += std::ceil(lineY());
  const QMargins qmargins = toQMargins(margins);
  if (layout_->contentsMargins() != qmargins) layout_->setContentsMargins(qmargins);
  update();
}

double DecoratorWidget::lineY() const {
  if (label_.isEmpty()) return border_.borderSide.width / 2;
  return QFontMetricsF(labelFont_).height() / 2;
}

QRectF DecoratorWidget::labelRect() const {
  const QFontMetricsF metrics(labelFont_);
  return QRectF(kLabelInset, 0, metrics.horizontalAdvance(label_), metrics.height());
}

void DecoratorWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const BorderSide& side = border_.borderSide;
  const double y = lineY();
  const double w = side.width;
  if (border_.kind == InputBorder::Kind::outline && side.style == BorderStyle::solid && w > 0) {
    const QRectF frame = QRectF(rect()).adjusted(w / 2, y, -w / 2, -w / 2);
    QPainterPath path = roundedRectPath(frame, border_.borderRadius);
    if (!label_.isEmpty()) {
      // Cut the gap for the label out of the top line.
      const QRectF text = labelRect();
      QPainterPath gap;
      gap.addRect(QRectF(text.left() - border_.gapPadding, y - w * 2, text.width() + 2 * border_.gapPadding, w * 4));
      painter.setClipPath(QPainterPath().united([&] {
        QPainterPath all;
        all.addRect(QRectF(rect()));
        return all.subtracted(gap);
      }()));
    }
    painter.setPen(QPen(toQColor(side.color), w));
    painter.drawPath(path);
    painter.setClipping(false);
  } else if (border_.kind == InputBorder::Kind::underline && side.style == BorderStyle::solid && w > 0) {
    painter.setPen(QPen(toQColor(side.color), w));
    painter.drawLine(QPointF(0, height() - w / 2), QPointF(width(), height() - w / 2));
  }
  if (!label_.isEmpty()) {
    painter.setPen(labelColor_);
    painter.setFont(labelFont_);
    painter.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter, label_);
  }
}

}  // namespace toolkit
