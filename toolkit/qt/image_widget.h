#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <optional>

namespace toolkit {

// Paints an image as large as fits inside the widget, keeping its shape,
// centred; optionally over a checkerboard that fills the image's rectangle,
// so that its transparent parts show as such. Main thread only.
class ImageWidget final : public QWidget {
 public:
  struct Checkerboard {
    QColor light;
    QColor dark;
    int cell = 8;  // logical pixels
    friend bool operator==(const Checkerboard&, const Checkerboard&) = default;
  };

  explicit ImageWidget(QWidget* parent = nullptr);

  // Repaints only when the image (by its cache key) or the board changed.
  void set(const QImage& image, const std::optional<Checkerboard>& board);
  const QImage& image() const { return image_; }
  // Where the image is painted, in the widget's coordinates; empty without one.
  QRectF imageRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  std::optional<Checkerboard> board_;
};

}  // namespace toolkit
