#include "app/src/results/cutout_doubt.h"

namespace CutoutDoubts {
namespace {

// A pixel at least this opaque was kept.
constexpr int kKeptAlpha = 128;
// Shares of kept pixels, in tenths of a percent: under the first, almost
// nothing was kept; over the second, almost nothing removed.
constexpr qint64 kKeptLittle = 10;
constexpr qint64 kRemovedLittle = 970;

}  // namespace

CutoutDoubt of(const QImage& cutout) {
  if (cutout.isNull()) return CutoutDoubt::none;
  if (!cutout.hasAlphaChannel()) return CutoutDoubt::removedAlmostNothing;
  // Straight (not premultiplied) ARGB: one alpha byte a pixel, at the top.
  const QImage pixels = cutout.format() == QImage::Format_ARGB32
                            ? cutout
                            : cutout.convertToFormat(QImage::Format_ARGB32);
  qint64 kept = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) kept += qAlpha(line[x]) >= kKeptAlpha ? 1 : 0;
  }
  const qint64 all = static_cast<qint64>(pixels.width()) * pixels.height();
  // kept / all < 1 %, and > 97 %, without rounding.
  if (kept * 1000 < kKeptLittle * all) return CutoutDoubt::keptAlmostNothing;
  if (kept * 1000 > kRemovedLittle * all) return CutoutDoubt::removedAlmostNothing;
  return CutoutDoubt::none;
}

QString text(CutoutDoubt doubt) {
  switch (doubt) {
    case CutoutDoubt::keptAlmostNothing:
      return QStringLiteral("Kept almost nothing");
    case CutoutDoubt::removedAlmostNothing:
      return QStringLiteral("Removed almost nothing");
    case CutoutDoubt::none:
      break;
  }
  return {};
}

}  // namespace CutoutDoubts
