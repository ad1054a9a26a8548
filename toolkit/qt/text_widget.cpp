#include "toolkit/qt/text_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace toolkit {

TextWidget::TextWidget(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TextWidget::setContent(const QString& text, const QFont& font, const QColor& color, Qt::Alignment alignment,
                            bool wrap, double lineHeight) {
  const bool geometryChanged = text != text_ || font != this->font() || wrap != wrap_ || lineHeight != lineHeight_;
  const bool looksChanged = color != color_ || alignment != alignment_;
  text_ = text;
  color_ = color;
  alignment_ = alignment;
  wrap_ = wrap;
  lineHeight_ = lineHeight;
  if (font != this->font()) setFont(font);
  if (geometryChanged) {
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(wrap_);
    setSizePolicy(policy);
    updateGeometry();
  }
  if (geometryChanged || looksChanged) update();
}

int TextWidget::flags() const { return static_cast<int>(alignment_) | Qt::AlignTop | (wrap_ ? Qt::TextWordWrap : 0); }

QSize TextWidget::sizeHint() const {
  const QFontMetrics metrics(font());
  const QRect bounds = metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                            static_cast<int>(alignment_) | Qt::AlignTop, text_);
  const int lines = std::max(1, static_cast<int>(text_.count(QLatin1Char('\n'))) + 1);
  const int height = lineHeight_ > 0
                         ? static_cast<int>(std::ceil(lineHeight_ * font().pixelSize() * lines))
                         : bounds.height();
  return QSize(bounds.width() + 1, std::max(height, metrics.height()));
}

QSize TextWidget::minimumSizeHint() const {
  if (!wrap_) return QSize(0, sizeHint().height());
  // The longest word must fit.
  const QFontMetrics metrics(font());
  int longest = 0;
  for (const QString& word : text_.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    longest = std::max(longest, metrics.horizontalAdvance(word));
  }
  return QSize(longest, metrics.height());
}

int TextWidget::heightForWidth(int width) const {
  const QFontMetrics metrics(font());
  return metrics.boundingRect(QRect(0, 0, std::max(1, width), QWIDGETSIZE_MAX), flags(), text_).height();
}

void TextWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(color_);
  painter.setFont(font());
  if (wrap_) {
    painter.drawText(rect(), flags(), text_);
  } else {
    const QString shown = QFontMetrics(font()).elidedText(text_, Qt::ElideRight, width());
    painter.drawText(rect(), static_cast<int>(alignment_) | Qt::AlignVCenter, shown);
  }
}

}  // namespace toolkit
