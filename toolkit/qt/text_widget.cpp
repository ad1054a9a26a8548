/*
 * Measures and paints one text. Setting the content separates changes that affect the size from
 * those that affect only the looks: both repaint, but only the former make the parent layout
 * measure again. Height for width and wrapped painting use the same flags, so lines are measured
 * the way they are drawn. Unwrapped text is elided to the current width and centred vertically
 * instead. Underlines and strike-outs in a colour of their own are painted through a text layout.
 */
#include "toolkit/qt/text_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace toolkit {
namespace {

// QPainter::drawText(rect, flags, text) with the font's lines in `lineColor`
// (QPainter draws them in the text's colour): the same line breaking, line
// spacing and alignment, through a text layout whose format carries the
// line colour.
void drawWithLineColor(QPainter& painter, const QRectF& rect, int flags, QString text,
                       const QColor& textColor, const QColor& lineColor) {
  // A text layout breaks lines at the line separator, not at a newline character.
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, painter.font(), painter.device());
  QTextOption option(Qt::Alignment(flags) & Qt::AlignHorizontal_Mask);
  option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::ManualWrap);
  layout.setTextOption(option);
  QTextCharFormat format;
  format.setForeground(textColor);
  format.setUnderlineColor(lineColor);
  layout.setFormats({QTextLayout::FormatRange{0, static_cast<int>(text.size()), format}});
  const double leading = QFontMetricsF(painter.font()).leading();
  // Starts one leading below zero so that leading counts only between lines: with leading 2 and
  // two lines of 15, the height runs -2, 0, 15, 17, 32.
  double height = -leading;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides where this line breaks, so it is set before the height is read and the
    // next line is created.
    line.setLineWidth(rect.width());
    height += leading;
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  double top = rect.top();
  // Without a vertical flag the text stays at the top. Centring 32 of text in a rectangle 50 high
  // moves it down by 9.
  if (flags & Qt::AlignVCenter) top += (rect.height() - height) / 2;
  if (flags & Qt::AlignBottom) top += rect.height() - height;
  painter.setPen(textColor);
  layout.draw(&painter, QPointF(rect.left(), top));
}

}  // namespace

TextWidget::TextWidget(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void TextWidget::setContent(const QString& text, const QFont& font, const QColor& color,
                            Qt::Alignment alignment, bool wrap, double lineHeight,
                            const QColor& decorationColor) {
  // Both comparisons need the old values, so they come before the fields are overwritten.
  const bool geometryChanged =
      text != text_ || font != this->font() || wrap != wrap_ || lineHeight != lineHeight_;
  const bool looksChanged =
      color != color_ || alignment != alignment_ || decorationColor != decorationColor_;
  text_ = text;
  color_ = color;
  decorationColor_ = decorationColor;
  alignment_ = alignment;
  wrap_ = wrap;
  lineHeight_ = lineHeight;
  if (font != this->font()) setFont(font);
  if (geometryChanged) {
    QSizePolicy policy = sizePolicy();
    // Keeps the policy in step with hasHeightForWidth(); updateGeometry() then tells the parent
    // layout that the hints are out of date.
    policy.setHeightForWidth(wrap_);
    setSizePolicy(policy);
    updateGeometry();
  }
  if (geometryChanged || looksChanged) update();
}

int TextWidget::flags() const {
  return static_cast<int>(alignment_) | Qt::AlignTop | (wrap_ ? Qt::TextWordWrap : 0);
}

QSize TextWidget::sizeHint() const {
  const QFontMetrics metrics(font());
  const QRect bounds = metrics.boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                            static_cast<int>(alignment_) | Qt::AlignTop, text_);
  // A positive line height is a multiple of the font's pixel size: 1.5 at 16 px with two lines
  // gives 48. Otherwise the measured height is used.
  const int lines = std::max(1, static_cast<int>(text_.count(QLatin1Char('\n'))) + 1);
  const int height = lineHeight_ > 0
                         ? static_cast<int>(std::ceil(lineHeight_ * font().pixelSize() * lines))
                         : bounds.height();
  // An empty text still gets the height of one line.
  return QSize(bounds.width() + 1, std::max(height, metrics.height()));
}

QSize TextWidget::minimumSizeHint() const {
  // Any width will do without wrapping, because painting elides the end.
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
  // A width of zero or less is measured as 1.
  return metrics.boundingRect(QRect(0, 0, std::max(1, width), QWIDGETSIZE_MAX), flags(), text_)
      .height();
}

void TextWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(color_);
  painter.setFont(font());
  const int drawFlags = wrap_ ? flags() : static_cast<int>(alignment_) | Qt::AlignVCenter;
  const QString shown =
      wrap_ ? text_ : QFontMetrics(font()).elidedText(text_, Qt::ElideRight, width());
  const bool hasLines = font().underline() || font().strikeOut();
  // An unset decoration colour reads as the text's colour and so takes the plain path.
  if (hasLines && decorationColor() != color_) {
    drawWithLineColor(painter, rect(), drawFlags, shown, color_, decorationColor());
  } else {
    painter.drawText(rect(), drawFlags, shown);
  }
}

}  // namespace toolkit
