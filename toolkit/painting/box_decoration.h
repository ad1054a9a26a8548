#pragma once

#include <optional>

#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/border_side.h"
#include "toolkit/painting/color.h"

namespace toolkit {

enum class BoxShape { rectangle, circle };

// How a box is painted: fill colour, border and corner radii, or a circle.
// Every part is optional; an absent part is not painted. Immutable value.
struct BoxDecoration {
  std::optional<Color> color;
  std::optional<Border> border;
  std::optional<BorderRadius> borderRadius;
  BoxShape shape = BoxShape::rectangle;

  // Fades the decoration: the fill's alpha and the border widths times `factor`.
  BoxDecoration scaled(double factor) const;

  // Part by part (fill as Color::lerp, border, radii); the shape switches at
  // t = 0.5. t = 0 gives `a` and t = 1 gives `b` unchanged. An absent end
  // fades: absent to `b` is `b` scaled by t, `a` to absent is `a` scaled by
  // 1 - t, both absent give absent.
  static BoxDecoration lerp(const BoxDecoration& a, const BoxDecoration& b, double t);
  static std::optional<BoxDecoration> lerp(const std::optional<BoxDecoration>& a,
                                           const std::optional<BoxDecoration>& b, double t);

  friend bool operator==(const BoxDecoration&, const BoxDecoration&) = default;
};

}  // namespace toolkit
