/*
 * Scales, blends and prints insets edge by edge. The optional blend turns a missing end into zero
 * insets and passes both to the plain one.
 */
#include "toolkit/painting/edge_insets.h"

#include <ostream>

#include "toolkit/painting/lerp.h"

namespace toolkit {

EdgeInsets EdgeInsets::scaled(double factor) const {
  // Nothing is clamped, so a negative factor gives negative insets.
  return {left * factor, top * factor, right * factor, bottom * factor};
}

EdgeInsets EdgeInsets::lerp(const EdgeInsets& a, const EdgeInsets& b, double t) {
  return {lerpDouble(a.left, b.left, t), lerpDouble(a.top, b.top, t),
          lerpDouble(a.right, b.right, t), lerpDouble(a.bottom, b.bottom, t)};
}

std::optional<EdgeInsets> EdgeInsets::lerp(const std::optional<EdgeInsets>& a,
                                           const std::optional<EdgeInsets>& b, double t) {
  // Absent survives only when both ends are absent; from absent to a left inset of 16, t = 0.5
  // gives 8.
  if (!a && !b) return std::nullopt;
  return lerp(a.value_or(EdgeInsets{}), b.value_or(EdgeInsets{}), t);
}

std::ostream& operator<<(std::ostream& os, const EdgeInsets& insets) {
  return os << "EdgeInsets(" << insets.left << ", " << insets.top << ", " << insets.right << ", "
            << insets.bottom << ')';
}

}  // namespace toolkit
