/*
 * Paints a small triangle in a fixed-size QWidget. On each update the element copies the described
 * colour into that widget, and painting reads only the stored copy.
 */
#include "toolkit/material/dropdown_arrow.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {

class ArrowWidget final : public QWidget {
 public:
  ArrowWidget() { setFixedSize(24, 24); }
  QColor color;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    // The corners span x 7 to 17 with the tip at x = 12, so the triangle is centred across the 24
    // wide square.
    triangle.moveTo(7, 10);
    triangle.lineTo(17, 10);
    triangle.lineTo(12, 15);
    triangle.closeSubpath();
    painter.fillPath(triangle, color);
  }
};

class ArrowElement final : public LeafRenderElement {
 public:
  using LeafRenderElement::LeafRenderElement;

 protected:
  QWidget* createQWidget() override { return new ArrowWidget(); }
  void updateQWidget(const Widget*) override {
    auto& arrow = static_cast<ArrowWidget&>(*qwidget());
    const QColor color = toQColor(static_cast<const DropdownArrow&>(widget()).color());
    // Repaints only on a change; a new widget's QColor is invalid, so its first valid colour
    // counts as one.
    if (arrow.color != color) {
      arrow.color = color;
      arrow.update();
    }
  }
};

}  // namespace

std::unique_ptr<Element> DropdownArrow::createElement() const {
  return std::make_unique<ArrowElement>(self());
}

}  // namespace toolkit
