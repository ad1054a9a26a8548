#pragma once

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/input_border.h"
#include "toolkit/painting/text_style.h"

namespace toolkit {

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
