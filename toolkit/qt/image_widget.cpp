/*
 * Fits an image into the widget and paints it there, over a tiled board if one is set. The setter
 * stores both and asks for a repaint; paintEvent takes its target from imageRect, which works from
 * the current widget size each time, so a resize leaves no stale geometry behind.
 */
#include "toolkit/qt/image_widget.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace toolkit {
namespace {

// Two cells by two, tiled by the brush.
QPixmap checkerTile(const ImageWidget::Checkerboard& board) {
  // A cell below 1 would give an empty pixmap, which cannot be painted on.
  const int cell = std::max(1, board.cell);
  QPixmap tile(2 * cell, 2 * cell);
  tile.fill(board.light);
  QPainter painter(&tile);
  painter.fillRect(0, 0, cell, cell, board.dark);
  painter.fillRect(cell, cell, cell, cell, board.dark);
  return tile;
}

}  // namespace

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageWidget::set(const QImage& image, const std::optional<Checkerboard>& board) {
  if (image.cacheKey() == image_.cacheKey() && board == board_) return;
  image_ = image;
  board_ = board;
  update();
}

QRectF ImageWidget::imageRect() const {
  if (image_.isNull() || width() <= 0 || height() <= 0) return {};
  // A 200 by 100 pixel image with ratio 2 is naturally 100 by 50; a 300 by 300 widget shows it 300
  // by 150 at (0, 75).
  const QSizeF natural = QSizeF(image_.size()) / image_.devicePixelRatio();
  const QSizeF shown = natural.scaled(QSizeF(size()), Qt::KeepAspectRatio);
  return {(width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(),
          shown.height()};
}

void ImageWidget::paintEvent(QPaintEvent*) {
  const QRectF target = imageRect();
  if (target.isEmpty()) return;
  QPainter painter(this);
  if (board_) {
    // Anchored at the image's corner, so that the board does not crawl as
    // the tile moves.
    QBrush brush(checkerTile(*board_));
    brush.setTransform(QTransform::fromTranslate(target.x(), target.y()));
    painter.fillRect(target, brush);
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image_);
}

}  // namespace toolkit
