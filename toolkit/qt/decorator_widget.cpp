#include "toolkit/qt/decorator_widget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {
// Where the label starts, measured from the frame's left edge.
constexpr double kLabelInset = 12.0;

struct Line {
  double y;
  double width;
};

// The line centred at `y` moved and thickened to whole device pixels: its top
// edge on a pixel boundary, its width a whole number of pixels (at least
// one). Elsewhere a line spreads over two rows, half strength in each.
Line onPixelGrid(const QTransform& toDevice, double y, double width) {
  const double scale = toDevice.m22();
  if (scale <= 0 || toDevice.type() > QTransform::TxScale) return {y, width};
  const double deviceWidth = std::max(1.0, std::round(width * scale));
  const double deviceTop = std::round((y - width / 2) * scale + toDevice.dy());
  const double top = (deviceTop - toDevice.dy()) / scale;
  return {top + deviceWidth / scale / 2, deviceWidth / scale};
}

}  // namespace

DecoratorWidget::DecoratorWidget(QWidget* parent)
    : QWidget(parent), layout_(new SingleChildLayout(this)) {}

void DecoratorWidget::setFrame(const InputBorder& border, const QString& label,
                               const QFont& labelFont, const QColor& labelColor,
                               const EdgeInsets& contentPadding) {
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
  const Line top = onPixelGrid(painter.deviceTransform(), lineY(), side.width);
  const double y = top.y;
  const double w = top.width;
  if (border_.kind == InputBorder::Kind::outline && side.style == BorderStyle::solid && w > 0) {
    const QRectF frame = QRectF(rect()).adjusted(w / 2, y, -w / 2, -w / 2);
    QPainterPath path = roundedRectPath(frame, border_.borderRadius);
    if (!label_.isEmpty()) {
      // Cut the gap for the label out of the top line.
      const QRectF text = labelRect();
      QPainterPath gap;
      gap.addRect(QRectF(text.left() - border_.gapPadding, y - w * 2,
                         text.width() + 2 * border_.gapPadding, w * 4));
      painter.setClipPath(QPainterPath().united([&] {
        QPainterPath all;
        all.addRect(QRectF(rect()));
        return all.subtracted(gap);
      }()));
    }
    painter.setPen(QPen(toQColor(side.color), w));
    painter.drawPath(path);
    painter.setClipping(false);
  } else if (border_.kind == InputBorder::Kind::underline && side.style == BorderStyle::solid &&
             side.width > 0) {
    painter.setPen(QPen(toQColor(side.color), side.width));
    painter.drawLine(QPointF(0, height() - side.width / 2),
                     QPointF(width(), height() - side.width / 2));
  }
  if (!label_.isEmpty()) {
    painter.setPen(labelColor_);
    painter.setFont(labelFont_);
    painter.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter, label_);
  }
}

}  // namespace toolkit
