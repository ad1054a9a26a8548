#pragma once

#include <optional>

#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/border_side.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/text_style.h"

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

// Defaults for the decoration of input fields (borders per state, label and
// hint styles, fill). Every part is optional; an absent part takes the input
// decorator's Material 3 default. Immutable value.
struct InputDecorationTheme {
  std::optional<TextStyle> labelStyle;
  std::optional<TextStyle> floatingLabelStyle;
  std::optional<TextStyle> hintStyle;
  std::optional<TextStyle> helperStyle;
  std::optional<TextStyle> errorStyle;
  std::optional<EdgeInsets> contentPadding;
  std::optional<bool> isDense;
  std::optional<bool> filled;
  std::optional<Color> fillColor;
  std::optional<Color> focusColor;
  std::optional<Color> hoverColor;
  // The border in the state named; `border` serves states without their own.
  std::optional<InputBorder> border;
  std::optional<InputBorder> enabledBorder;
  std::optional<InputBorder> focusedBorder;
  std::optional<InputBorder> errorBorder;
  std::optional<InputBorder> disabledBorder;

  static InputDecorationTheme lerp(const InputDecorationTheme& a, const InputDecorationTheme& b,
                                   double t);

  friend bool operator==(const InputDecorationTheme&, const InputDecorationTheme&) = default;
};

}  // namespace toolkit
