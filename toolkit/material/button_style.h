#pragma once

#include <optional>

#include "toolkit/material/control_state.h"
#include "toolkit/painting/border_side.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/shape_border.h"
#include "toolkit/painting/text_style.h"

namespace toolkit {

// How a kind of button looks. Every part is optional; a button resolves an
// absent part from its own Material 3 default (which derives from the colour
// scheme), so an empty style means "the toolkit's look". Colours may differ
// per control state. Immutable value.
struct ButtonStyle {
  std::optional<StateProperty<Color>> backgroundColor;
  // Text colour, and icon colour when iconColor is absent.
  std::optional<StateProperty<Color>> foregroundColor;
  std::optional<StateProperty<Color>> iconColor;
  // Drawn over the button to show hover, focus and press.
  std::optional<StateProperty<Color>> overlayColor;
  std::optional<StateProperty<Color>> shadowColor;
  std::optional<StateProperty<Color>> surfaceTintColor;
  std::optional<StateProperty<double>> elevation;
  std::optional<TextStyle> textStyle;
  // Space between the outline and the label.
  std::optional<EdgeInsets> padding;
  std::optional<double> iconSize;
  // The outline; its side is drawn unless `side` is set.
  std::optional<ShapeBorder> shape;
  // A line along the shape that replaces the shape's own side.
  std::optional<BorderSide> side;

  // Part by part: state-dependent colours per state, numbers, spacing and the
  // side blend; the shape as ShapeBorder::lerp.
  static ButtonStyle lerp(const ButtonStyle& a, const ButtonStyle& b, double t);

  friend bool operator==(const ButtonStyle&, const ButtonStyle&) = default;
};

// Blends two state-dependent colours (either may be absent); shared by every
// style with such colours.
std::optional<StateProperty<Color>> lerpStateColor(const std::optional<StateProperty<Color>>& a,
                                                   const std::optional<StateProperty<Color>>& b,
                                                   double t);

}  // namespace toolkit
