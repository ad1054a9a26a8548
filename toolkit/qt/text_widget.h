#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace toolkit {

// Paints one text in one font and colour. Its preferred size is the text on
// one line; given less width it wraps at word boundaries (height for width),
// or, without wrapping, elides the end. The font's underline and strike-out
// are drawn in the decoration colour. Antialiased; never takes colours from
// the desktop palette.
class TextWidget final : public QWidget {
 public:
  explicit TextWidget(QWidget* parent = nullptr);

  // An invalid `decorationColor` draws the lines in the text's colour.
  void setContent(const QString& text, const QFont& font, const QColor& color,
                  Qt::Alignment alignment, bool wrap, double lineHeight,
                  const QColor& decorationColor = QColor());
  const QString& text() const { return text_; }
  QColor color() const { return color_; }
  QColor decorationColor() const { return decorationColor_.isValid() ? decorationColor_ : color_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return wrap_; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int flags() const;

  QString text_;
  QColor color_;
  QColor decorationColor_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  bool wrap_ = true;
  double lineHeight_ = 0;
};

}  // namespace toolkit
