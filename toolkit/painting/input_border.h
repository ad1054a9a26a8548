#pragma once

#include <optional>

#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/border_side.h"

namespace toolkit {

// The line around or under an input field. Immutable value.
struct InputBorder {
  enum class Kind {
    // No line.
    none,
    // A line under the field.
    underline,
    // A line all around, with rounded corners and a gap for a floating label.
    outline,
  };

  Kind kind = Kind::underline;
  BorderSide borderSide;
  // Corner radii of an outline (an underline rounds its top corners only).
  BorderRadius borderRadius = BorderRadius::circular(4.0);
  // Space on either side of the label in an outline's gap.
  double gapPadding = 4.0;

  static InputBorder none() { return {Kind::none, BorderSide::none(), BorderRadius{}, 0.0}; }
  static InputBorder outline(BorderSide side, BorderRadius radius, double gapPadding = 4.0) {
    return {Kind::outline, side, radius, gapPadding};
  }

  // Side and radii blend; a change of kind switches at t = 0.5.
  static std::optional<InputBorder> lerp(const std::optional<InputBorder>& a,
                                         const std::optional<InputBorder>& b, double t);

  friend bool operator==(const InputBorder&, const InputBorder&) = default;
};

}  // namespace toolkit
