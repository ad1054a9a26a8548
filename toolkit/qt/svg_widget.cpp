/*
 * Keeps a parsed drawing and a cached image of it: new content is recorded and a repaint
 * requested, and the next paint rebuilds the image if its key no longer matches.
 */
#include "toolkit/qt/svg_widget.h"

#include <QPainter>

namespace toolkit {

SvgWidget::SvgWidget(QWidget* parent) : QWidget(parent) {}

void SvgWidget::set(const QByteArray& markup, int size, const std::optional<QColor>& color) {
  bool changed = false;
  if (markup != markup_) {
    markup_ = markup;
    renderer_.load(markup_);
    // The raster key does not include the markup, so the old image has to be dropped here.
    raster_ = QImage();
    changed = true;
  }
  // A new size repaints by itself.
  if (width() != size || height() != size || minimumWidth() != size) setFixedSize(size, size);
  if (color != color_) {
    color_ = color;
    changed = true;
  }
  if (changed) update();
}

void SvgWidget::rasterise(const RasterKey& key) {
  const QSizeF logical(key.size);
  // The image holds device pixels: a 24 x 24 widget at ratio 2 gets 48 x 48. With the ratio set on
  // it, the painter still works in logical units.
  QImage image(key.size * key.ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(key.ratio);
  image.fill(Qt::transparent);
  {
    QPainter layer(&image);
    layer.setRenderHint(QPainter::Antialiasing);
    renderer_.render(&layer, QRectF(QPointF(0, 0), logical));
    if (key.color) {
      // Source-in keeps the alpha of what was drawn and replaces its colours, so the fill leaves
      // the transparent background alone.
      layer.setCompositionMode(QPainter::CompositionMode_SourceIn);
      layer.fillRect(QRectF(QPointF(0, 0), logical), *key.color);
    }
  }
  raster_ = std::move(image);
  rasterKey_ = key;
  ++rasterisations_;
}

void SvgWidget::paintEvent(QPaintEvent*) {
  if (!renderer_.isValid() || size().isEmpty()) return;
  const RasterKey key{size(), color_, devicePixelRatioF()};
  if (raster_.isNull() || !(key == rasterKey_)) rasterise(key);
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), raster_);
}

}  // namespace toolkit
