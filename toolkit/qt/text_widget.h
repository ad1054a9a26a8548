#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

namespace toolkit {

// Paints one text in one font and colour. Its preferred size is the text on
// one line; given less width it wraps at word boundaries (height for width),
// or, without wrapping, elides the end. Antialiased; never takes colours from
// the desktop palette.
class TextWidget final : public QWidget {
 public:
  explicit TextWidget(QWidget* parent = nullptr);

  void setContent(const QString& text, const QFont& font, const QColor& color, Qt::Alignment alignment,
                  bool wrap, double lineHeight);
  const QString& text() const { return text_; }
  QColor color() const { return color_; }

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
  Qt::Alignment alignment_ = Qt::AlignLeft;
  bool wrap_ = true;
  double lineHeight_ = 0;
};

}  // namespace toolkit
