#pragma once

#include <optional>

// Interpolation of plain numbers and of values that cannot be blended, shared
// by every style type's lerp. Pure; any thread.
namespace toolkit {

// a * (1 - t) + b * t: exact at both ends (t = 0 gives a, t = 1 gives b).
inline double lerpDouble(double a, double b, double t) {
  return a * (1.0 - t) + b * t;
}

// Equal sides (both absent included) give that side unchanged; otherwise an
// absent side counts as 0. So a number that is the same in two styles never
// moves during an animation, and one that appears grows from 0.
inline std::optional<double> lerpDouble(const std::optional<double>& a,
                                        const std::optional<double>& b, double t) {
  if (a == b) return a;
  return lerpDouble(a.value_or(0.0), b.value_or(0.0), t);
}

// For sizes that have a natural value when unset: an absent side takes the
// other side's value, so a size set by only one style neither shrinks to 0
// nor jumps on the way. Both absent give absent.
inline std::optional<double> lerpFilled(const std::optional<double>& a,
                                        const std::optional<double>& b, double t) {
  if (!a && !b) return std::nullopt;
  return lerpDouble(a.value_or(*b), b.value_or(*a), t);
}

// As above, with `fallback` standing in for an absent side.
inline std::optional<double> lerpOr(const std::optional<double>& a, const std::optional<double>& b,
                                    double fallback, double t) {
  if (!a && !b) return std::nullopt;
  return lerpDouble(a.value_or(fallback), b.value_or(fallback), t);
}

// For values without a meaningful blend: `a` before the midpoint, `b` from it on.
template <class T>
const T& lerpDiscrete(const T& a, const T& b, double t) {
  return t < 0.5 ? a : b;
}

}  // namespace toolkit
