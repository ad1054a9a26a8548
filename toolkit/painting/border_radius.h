#pragma once

#include <iosfwd>
#include <optional>

namespace toolkit {

// Circular corner radii of a rectangle, in logical pixels. Immutable value.
struct BorderRadius {
  double topLeft = 0;
  double topRight = 0;
  double bottomRight = 0;
  double bottomLeft = 0;

  static constexpr BorderRadius circular(double radius) { return {radius, radius, radius, radius}; }
  static constexpr BorderRadius zero() { return {}; }

  BorderRadius scaled(double factor) const;

  // Corner by corner; an absent end counts as square corners, both absent
  // give absent.
  static BorderRadius lerp(const BorderRadius& a, const BorderRadius& b, double t);
  static std::optional<BorderRadius> lerp(const std::optional<BorderRadius>& a,
                                          const std::optional<BorderRadius>& b, double t);

  friend bool operator==(const BorderRadius&, const BorderRadius&) = default;
};

std::ostream& operator<<(std::ostream& os, const BorderRadius& radius);

}  // namespace toolkit
