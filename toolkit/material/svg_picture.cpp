#include "toolkit/material/svg_picture.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>
#include <cmath>

#include "toolkit/qt/qt_conversions.h"

namespace toolkit {
namespace {

class SvgWidget final : public QWidget {
 public:
  void set(const QByteArray& markup, int size, const std::optional<QColor>& color) {
    if (markup != markup_) {
      markup_ = markup;
      renderer_.load(markup_);
    }
    if (width() != size || height() != size || minimumWidth() != size) setFixedSize(size, size);
    color_ = color;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!renderer_.isValid()) return;
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
      QPainter layer(&image);
      layer.setRenderHint(QPainter::Antialiasing);
      renderer_.render(&layer, QRectF(QPointF(0, 0), QSizeF(size())));
      if (color_) {
        layer.setCompositionMode(QPainter::CompositionMode_SourceIn);
        layer.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), *color_);
      }
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), image);
  }

 private:
  QByteArray markup_;
  QSvgRenderer renderer_;
  std::optional<QColor> color_;
};

class SvgElement final : public LeafRenderElement {
 public:
  using LeafRenderElement::LeafRenderElement;

 protected:
  QWidget* createQWidget() override { return new SvgWidget(); }
  void updateQWidget(const Widget*) override {
    const auto& picture = static_cast<const SvgPicture&>(widget());
    std::optional<QColor> color;
    if (picture.color()) color = toQColor(*picture.color());
    static_cast<SvgWidget&>(*qwidget())
        .set(picture.markup(), static_cast<int>(std::lround(picture.size())), color);
  }
};

}  // namespace

std::unique_ptr<Element> SvgPicture::createElement() const { return std::make_unique<SvgElement>(self()); }

}  // namespace toolkit
