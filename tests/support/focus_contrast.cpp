/*
 * Compares two grabs of a window pixel by pixel and sums up what differs outside the given
 * rectangles. focusMark counts the changes and picks one typical new and one typical old colour;
 * FocusMark::contrast turns that pair into a ratio with the same formula that judged each pixel.
 */
#include "tests/support/focus_contrast.h"

#include <QHash>
#include <cmath>

namespace testsupport {
namespace {

// Undoes the sRGB transfer curve for a component from 0 to 1, since luminance has to weigh linear
// light.
double channel(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& color) {
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, equal colours
  // give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double FocusMark::contrast() const {
  return changed ? contrastRatio(markColor, coveredColor) : 1.0;
}

FocusMark focusMark(const QImage& before, const QImage& after, const QList<QRect>& control) {
  FocusMark mark;
  QHash<QRgb, int> taken;
  QHash<QRgb, int> covered;
  if (before.size() != after.size()) return mark;
  const double scale = after.devicePixelRatio();
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      const QColor old = before.pixelColor(x, y);
      const QColor now = after.pixelColor(x, y);
      if (old == now) continue;
      // At scale 2, image pixels 10 and 11 both fall on logical 5, the units `control` uses.
      const QPoint logical(static_cast<int>(x / scale), static_cast<int>(y / scale));
      bool inside = false;
      for (const QRect& rect : control) inside = inside || rect.contains(logical);
      if (inside) continue;
      ++mark.changed;
      if (contrastRatio(old, now) >= 3.0) ++mark.contrasting;
      mark.bounds |= QRect(logical, QSize(1, 1));
      ++taken[now.rgb()];
      ++covered[old.rgb()];
    }
  }
  // On a tie the winner depends on the hash's iteration order; with no counts the result is black,
  // which contrast() never uses because it checks `changed` first.
  const auto mostCommon = [](const QHash<QRgb, int>& counts) {
    QRgb best = 0;
    int most = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
      if (it.value() > most) {
        most = it.value();
        best = it.key();
      }
    }
    return QColor::fromRgb(best);
  };
  mark.markColor = mostCommon(taken);
  mark.coveredColor = mostCommon(covered);
  return mark;
}

}  // namespace testsupport
