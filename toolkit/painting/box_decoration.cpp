/*
 * Blends and fades box decorations. Two present ends are mixed part by part; with one end missing,
 * the other is faded through scaled instead.
 */
#include "toolkit/painting/box_decoration.h"

#include "toolkit/painting/lerp.h"

namespace toolkit {
namespace {

Border scaledBorder(const Border& border, double factor) {
  auto scale = [factor](BorderSide side) {
    side.width *= factor;
    return side;
  };
  return {scale(border.top), scale(border.right), scale(border.bottom), scale(border.left)};
}

}  // namespace

BoxDecoration BoxDecoration::scaled(double factor) const {
  BoxDecoration result = *this;
  // The alpha is clamped at 1, the border widths are not; radii and shape stay as they are.
  if (color) result.color = color->scaleAlpha(factor);
  if (border) result.border = scaledBorder(*border, factor);
  return result;
}

BoxDecoration BoxDecoration::lerp(const BoxDecoration& a, const BoxDecoration& b, double t) {
  if (t == 0) return a;
  // Without this, a fill that b lacks would end as a colour of alpha 0 instead of absent.
  if (t == 1) return b;
  return {Color::lerp(a.color, b.color, t), Border::lerp(a.border, b.border, t),
          BorderRadius::lerp(a.borderRadius, b.borderRadius, t), lerpDiscrete(a.shape, b.shape, t)};
}

std::optional<BoxDecoration> BoxDecoration::lerp(const std::optional<BoxDecoration>& a,
                                                 const std::optional<BoxDecoration>& b, double t) {
  if (a && b) return lerp(*a, *b, t);
  // At t = 0.25 a fill alpha of 0.8 becomes 0.2 and a border width of 4 becomes 1.
  if (b) return t == 1 ? *b : b->scaled(t);
  if (a) return t == 0 ? *a : a->scaled(1.0 - t);
  return std::nullopt;
}

}  // namespace toolkit
