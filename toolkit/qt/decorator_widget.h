#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/input_border.h"
#include "toolkit/qt/single_child_layout.h"

namespace toolkit {

// Paints an input border with a floating label on its top line and lays out
// the control inside it.
class DecoratorWidget final : public QWidget {
 public:
  explicit DecoratorWidget(QWidget* parent = nullptr);

  SingleChildLayout& decoratorLayout() { return *layout_; }
  // Repaints and lays out again only when something differs from the last call.
  void setFrame(const InputBorder& border, const QString& label, const QFont& labelFont,
                const QColor& labelColor, const EdgeInsets& contentPadding);

  const InputBorder& border() const { return border_; }
  const QString& label() const { return label_; }
  QColor labelColor() const { return labelColor_; }
  const QFont& labelFont() const { return labelFont_; }
  // Where the label is drawn, in this widget's coordinates.
  QRectF labelRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double lineY() const;

  SingleChildLayout* layout_;
  InputBorder border_;
  QString label_;
  QFont labelFont_;
  QColor labelColor_;
  EdgeInsets padding_;
  bool framed_ = false;
};

}  // namespace toolkit
