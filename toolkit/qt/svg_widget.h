#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSvgRenderer>
#include <QWidget>
#include <optional>

namespace toolkit {

// Paints an SVG drawing at size x size, optionally through a source-in colour
// filter. The drawing is rasterised once per (size, colour, device pixel
// ratio) and the raster is reused by every paint until one of them changes.
// Markup that does not parse paints nothing. Main thread only.
class SvgWidget final : public QWidget {
 public:
  explicit SvgWidget(QWidget* parent = nullptr);

  // Repaints only when the markup, the size or the colour changed.
  void set(const QByteArray& markup, int size, const std::optional<QColor>& color);
  // How many times the drawing was rasterised so far.
  int rasterisations() const { return rasterisations_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct RasterKey {
    QSize size;
    std::optional<QColor> color;
    qreal ratio = 0;
    friend bool operator==(const RasterKey&, const RasterKey&) = default;
  };
  void rasterise(const RasterKey& key);

  QByteArray markup_;
  QSvgRenderer renderer_;
  std::optional<QColor> color_;
  // Empty until the first paint, and again after the markup changed.
  QImage raster_;
  RasterKey rasterKey_;
  int rasterisations_ = 0;
};

}  // namespace toolkit
