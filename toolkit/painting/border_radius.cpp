/*
 * Scales, blends and prints corner radii one corner at a time. The optional blend fills in a
 * missing end and hands over to the plain one.
 */
#include "toolkit/painting/border_radius.h"

#include <ostream>

#include "toolkit/painting/lerp.h"

namespace toolkit {

BorderRadius BorderRadius::scaled(double factor) const {
  // Values are positional, in the order of the fields: clockwise from the top left.
  return {topLeft * factor, topRight * factor, bottomRight * factor, bottomLeft * factor};
}

BorderRadius BorderRadius::lerp(const BorderRadius& a, const BorderRadius& b, double t) {
  return {lerpDouble(a.topLeft, b.topLeft, t), lerpDouble(a.topRight, b.topRight, t),
          lerpDouble(a.bottomRight, b.bottomRight, t), lerpDouble(a.bottomLeft, b.bottomLeft, t)};
}

std::optional<BorderRadius> BorderRadius::lerp(const std::optional<BorderRadius>& a,
                                               const std::optional<BorderRadius>& b, double t) {
  if (!a && !b) return std::nullopt;
  // value_or yields plain radii, so this picks the other overload; from absent to 8, t = 0.5 gives
  // 4.
  return lerp(a.value_or(BorderRadius{}), b.value_or(BorderRadius{}), t);
}

std::ostream& operator<<(std::ostream& os, const BorderRadius& radius) {
  return os << "BorderRadius(" << radius.topLeft << ", " << radius.topRight << ", "
            << radius.bottomRight << ", " << radius.bottomLeft << ')';
}

}  // namespace toolkit
