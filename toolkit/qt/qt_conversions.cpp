/*
 * Turns painting values into Qt objects and paints box decorations with them. The conversions
 * share no state; paintDecoration combines several of them: it fills the outline from shapePath,
 * then either strokes a uniform border along a shifted outline or draws the sides as separate
 * lines. It saves the painter's state first and restores it at the end.
 */
#include "toolkit/qt/qt_conversions.h"

#include <QPainter>
#include <cmath>
#include <utility>

namespace toolkit {

QColor toQColor(const Color& color) {
  return QColor::fromRgba(color.toARGB32());
}

namespace {

// Whole pixels for the two sides of one axis. Their sum is rounded once, so a
// box is as large as its fractional size rounds to; the start side takes its
// own value moved by half the rounding, so the content stays as near the
// middle as whole pixels allow. 20/3 on both sides gives 7 and 6, not 7 and 7.
std::pair<int, int> snapSides(double start, double end) {
  const double sum = start + end;
  const int total = static_cast<int>(std::lround(sum));
  // The sides 0.5 and 4.25 sum to 4.75, so the total is 5; first is round(0.5 + 0.125) = 1 and the
  // end side gets the remaining 4. Rounding the end by itself could break the total.
  const int first = static_cast<int>(std::lround(start + (total - sum) / 2));
  return {first, total - first};
}

}  // namespace

QMargins toQMargins(const EdgeInsets& insets) {
  const auto [left, right] = snapSides(insets.left, insets.right);
  const auto [top, bottom] = snapSides(insets.top, insets.bottom);
  return QMargins(left, top, right, bottom);
}

QFont toQFont(const TextStyle& style) {
  QFont font;
  if (style.fontFamily) font.setFamilies({*style.fontFamily});
  // Qt refuses pixel sizes of zero or less, so a tiny size becomes 1.
  if (style.fontSize)
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(*style.fontSize))));
  if (style.fontWeight)
    font.setWeight(static_cast<QFont::Weight>(static_cast<int>(*style.fontWeight)));
  if (style.fontStyle) font.setItalic(*style.fontStyle == FontStyle::italic);
  if (style.letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, *style.letterSpacing);
  if (style.wordSpacing) font.setWordSpacing(*style.wordSpacing);
  if (style.decoration) {
    font.setUnderline(contains(*style.decoration, TextDecoration::underline));
    font.setStrikeOut(contains(*style.decoration, TextDecoration::lineThrough));
  }
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

QColor decorationQColor(const TextStyle& style) {
  return toQColor(style.decorationColor.value_or(style.color.value_or(Colors::black)));
}

QPainterPath roundedRectPath(const QRectF& r, const BorderRadius& radius) {
  // No radius may exceed half the shorter side, or the arcs at its two ends would overlap: a 100
  // by 20 rectangle with radius 16 gets 10 and becomes a pill.
  const double limit = std::min(r.width(), r.height()) / 2;
  const double tl = std::min(radius.topLeft, limit);
  const double tr = std::min(radius.topRight, limit);
  const double br = std::min(radius.bottomRight, limit);
  const double bl = std::min(radius.bottomLeft, limit);
  QPainterPath path;
  // The path runs clockwise from the end of the top-left arc. Qt counts angles counter-clockwise
  // from three o'clock, so the top-right arc starts at 90 and sweeps -90. A corner with radius 0
  // skips its arc and stays square.
  path.moveTo(r.left() + tl, r.top());
  path.lineTo(r.right() - tr, r.top());
  if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
  path.lineTo(r.right(), r.bottom() - br);
  if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
  path.lineTo(r.left() + bl, r.bottom());
  if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
  path.lineTo(r.left(), r.top() + tl);
  if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
  path.closeSubpath();
  return path;
}

namespace {

QPainterPath shapePath(const QRectF& rect, const BoxDecoration& decoration) {
  QPainterPath path;
  if (decoration.shape == BoxShape::circle) {
    // The largest circle that fits, centred in the rectangle; borderRadius plays no part in this
    // shape.
    const double d = std::min(rect.width(), rect.height());
    path.addEllipse(QRectF(rect.center().x() - d / 2, rect.center().y() - d / 2, d, d));
  } else {
    path = roundedRectPath(rect, decoration.borderRadius.value_or(BorderRadius::zero()));
  }
  return path;
}

// Equal sides can be stroked as one path, which follows rounded corners and circles; otherwise
// paintDecoration draws straight lines.
bool uniform(const Border& border) {
  return border.top == border.right && border.top == border.bottom && border.top == border.left;
}

}  // namespace

void paintDecoration(QPainter& painter, const QRectF& rect, const BoxDecoration& decoration) {
  painter.save();
  if (decoration.color && decoration.color->alpha8() > 0) {
    painter.fillPath(shapePath(rect, decoration), toQColor(*decoration.color));
  }
  if (decoration.border) {
    const Border& border = *decoration.border;
    if (uniform(border)) {
      const BorderSide& side = border.top;
      if (side.style == BorderStyle::solid && side.width > 0) {
        // The stroke straddles the path; move the path so the line lies where
        // strokeAlign puts it (inside by default).
        const double inset = side.width / 2 * (1 - (side.strokeAlign + 1));
        // A width of 4 gives an inset of 2 for strokeAlign -1 (line inside the rectangle), 0 for 0
        // (centred on the edge) and -2 for 1 (outside).
        const QRectF strokeRect = rect.adjusted(inset, inset, -inset, -inset);
        BoxDecoration shrunk = decoration;
        // The radii shrink by the same inset, so that the stroke's corners keep the centres of the
        // outer ones: radius 8 with inset 2 is stroked at 6.
        if (shrunk.borderRadius) {
          const double r = inset;
          shrunk.borderRadius = BorderRadius{std::max(0.0, shrunk.borderRadius->topLeft - r),
                                             std::max(0.0, shrunk.borderRadius->topRight - r),
                                             std::max(0.0, shrunk.borderRadius->bottomRight - r),
                                             std::max(0.0, shrunk.borderRadius->bottomLeft - r)};
        }
        QPen pen(toQColor(side.color), side.width);
        painter.strokePath(shapePath(strokeRect, shrunk), pen);
      }
    } else {
      // Each side is drawn half its width inside the edge, whatever its strokeAlign. Flat caps end
      // it at the rectangle's corner instead of beyond it. Left and right come last, so where
      // solid sides meet they cover the top and bottom.
      const auto line = [&](const BorderSide& side, QPointF a, QPointF b) {
        if (side.style != BorderStyle::solid || side.width <= 0) return;
        painter.setPen(QPen(toQColor(side.color), side.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(a, b);
      };
      line(border.top, {rect.left(), rect.top() + border.top.width / 2},
           {rect.right(), rect.top() + border.top.width / 2});
      line(border.bottom, {rect.left(), rect.bottom() - border.bottom.width / 2},
           {rect.right(), rect.bottom() - border.bottom.width / 2});
      line(border.left, {rect.left() + border.left.width / 2, rect.top()},
           {rect.left() + border.left.width / 2, rect.bottom()});
      line(border.right, {rect.right() - border.right.width / 2, rect.top()},
           {rect.right() - border.right.width / 2, rect.bottom()});
    }
  }
  painter.restore();
}

}  // namespace toolkit
