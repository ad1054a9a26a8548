/*
 * Draws one code point as text: setGlyph keeps the font on the widget itself and the code point
 * and colour in members, and paintEvent reads them back, painting nothing while the code point is
 * 0.
 */
#include "toolkit/qt/glyph_widget.h"

#include <QPainter>

namespace toolkit {

GlyphWidget::GlyphWidget(QWidget* parent) : QWidget(parent) {
  setLayoutDirection(Qt::LeftToRight);  // icons are never mirrored
}

void GlyphWidget::setGlyph(char32_t codePoint, const QString& family, int size,
                           const QColor& color) {
  QFont glyphFont(family);
  glyphFont.setPixelSize(size);
  glyphFont.setHintingPreference(QFont::PreferNoHinting);
  if (glyphFont != font()) setFont(glyphFont);
  // The minimum width is compared too, because a widget that merely happens to have this size is
  // not yet fixed to it.
  if (width() != size || height() != size || minimumWidth() != size) setFixedSize(size, size);
  if (codePoint != codePoint_ || color != color_) {
    codePoint_ = codePoint;
    color_ = color;
    update();
  }
}

void GlyphWidget::paintEvent(QPaintEvent*) {
  if (!codePoint_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(color_);
  painter.setFont(font());
  painter.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&codePoint_, 1));
}

}  // namespace toolkit
