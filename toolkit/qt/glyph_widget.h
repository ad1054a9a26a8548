#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace toolkit {

// Paints one glyph of a font centred in a square of a fixed size.
class GlyphWidget final : public QWidget {
 public:
  explicit GlyphWidget(QWidget* parent = nullptr);
  void setGlyph(char32_t codePoint, const QString& family, int size, const QColor& color);
  char32_t codePoint() const { return codePoint_; }
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t codePoint_ = 0;
  QColor color_;
};

}  // namespace toolkit
