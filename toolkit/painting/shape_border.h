#pragma once

#include <optional>

#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/border_side.h"

namespace toolkit {

// The outline of a control (button, dialog, drawer, menu) and the line drawn
// along it. A closed set of shapes, so that painting code can switch over it
// and two shapes can be compared and blended. Immutable value.
struct ShapeBorder {
  enum class Kind {
    // A rectangle with `borderRadius` at its corners (zero: square corners).
    roundedRectangle,
    // A rectangle whose short sides are half circles.
    stadium,
    // The largest circle that fits the box.
    circle,
  };

  Kind kind = Kind::roundedRectangle;
  BorderRadius borderRadius;
  BorderSide side = BorderSide::none();

  static constexpr ShapeBorder roundedRectangle(BorderRadius radius,
                                                BorderSide side = BorderSide::none()) {
    return {Kind::roundedRectangle, radius, side};
  }
  static constexpr ShapeBorder stadium(BorderSide side = BorderSide::none()) {
    return {Kind::stadium, BorderRadius{}, side};
  }
  static constexpr ShapeBorder circle(BorderSide side = BorderSide::none()) {
    return {Kind::circle, BorderRadius{}, side};
  }

  // The side always blends; the radius blends between two rounded rectangles,
  // and a change of kind switches at t = 0.5. Both absent give absent; one
  // absent switches at t = 0.5.
  static ShapeBorder lerp(const ShapeBorder& a, const ShapeBorder& b, double t);
  static std::optional<ShapeBorder> lerp(const std::optional<ShapeBorder>& a,
                                         const std::optional<ShapeBorder>& b, double t);

  friend bool operator==(const ShapeBorder&, const ShapeBorder&) = default;
};

}  // namespace toolkit
