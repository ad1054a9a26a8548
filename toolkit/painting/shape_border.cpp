/*
 * Blends control outlines by taking one end whole at the midpoint rule, then overwriting the parts
 * that can move gradually.
 */
#include "toolkit/painting/shape_border.h"

#include "toolkit/painting/lerp.h"

namespace toolkit {

ShapeBorder ShapeBorder::lerp(const ShapeBorder& a, const ShapeBorder& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  ShapeBorder result = lerpDiscrete(a, b, t);
  result.side = BorderSide::lerp(a.side, b.side, t);
  // Between different kinds the radius stays that of the end picked above, so it switches together
  // with the kind.
  if (a.kind == b.kind) result.borderRadius = BorderRadius::lerp(a.borderRadius, b.borderRadius, t);
  return result;
}

std::optional<ShapeBorder> ShapeBorder::lerp(const std::optional<ShapeBorder>& a,
                                             const std::optional<ShapeBorder>& b, double t) {
  if (a && b) return lerp(*a, *b, t);
  return lerpDiscrete(a, b, t);
}

}  // namespace toolkit
