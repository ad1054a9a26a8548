/*
 * Blends border sides, alone or as the four sides of a box, and prints a side. The Border blend
 * runs the side blend once per side, and the optional forms replace a missing end with a line-less
 * value before calling the plain ones.
 */
#include "toolkit/painting/border_side.h"

#include <algorithm>
#include <ostream>

#include "toolkit/painting/lerp.h"

namespace toolkit {

BorderSide BorderSide::lerp(const BorderSide& a, const BorderSide& b, double t) {
  // Exact ends matter when the styles differ: the mixed case below comes out solid, so an end of
  // style none would lose its style.
  if (t == 0) return a;
  if (t == 1) return b;
  // A t outside 0..1 can push the width below zero: 1 to 0 at t = 1.5 gives -0.5, held at 0.
  const double width = std::max(0.0, lerpDouble(a.width, b.width, t));
  const double strokeAlign = lerpDouble(a.strokeAlign, b.strokeAlign, t);
  if (a.style == b.style) return {Color::lerp(a.color, b.color, t), width, a.style, strokeAlign};
  // A side without a line keeps its colour and loses its alpha: from an opaque line to none, t =
  // 0.25 gives alpha 0.75.
  const Color from = a.style == BorderStyle::solid ? a.color : a.color.withAlpha(0);
  const Color to = b.style == BorderStyle::solid ? b.color : b.color.withAlpha(0);
  return {Color::lerp(from, to, t), width, BorderStyle::solid, strokeAlign};
}

std::optional<BorderSide> BorderSide::lerp(const std::optional<BorderSide>& a,
                                           const std::optional<BorderSide>& b, double t) {
  if (!a && !b) return std::nullopt;
  return lerp(a.value_or(none()), b.value_or(none()), t);
}

Border Border::lerp(const Border& a, const Border& b, double t) {
  return {BorderSide::lerp(a.top, b.top, t), BorderSide::lerp(a.right, b.right, t),
          BorderSide::lerp(a.bottom, b.bottom, t), BorderSide::lerp(a.left, b.left, t)};
}

std::optional<Border> Border::lerp(const std::optional<Border>& a, const std::optional<Border>& b,
                                   double t) {
  if (!a && !b) return std::nullopt;
  return lerp(a.value_or(Border{}), b.value_or(Border{}), t);
}

std::ostream& operator<<(std::ostream& os, const BorderSide& side) {
  return os << "BorderSide(" << side.color << ", " << side.width << ", "
            << (side.style == BorderStyle::solid ? "solid" : "none") << ", " << side.strokeAlign
            << ')';
}

}  // namespace toolkit
