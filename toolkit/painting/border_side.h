#pragma once

#include <iosfwd>
#include <optional>

#include "toolkit/painting/color.h"

namespace toolkit {

enum class BorderStyle { none, solid };

// One side of a border: colour, width and where the stroke sits relative to
// the edge of the shape. Immutable value.
struct BorderSide {
  // Stroke positions: fully inside the shape, centred on its edge, outside.
  static constexpr double kStrokeAlignInside = -1.0;
  static constexpr double kStrokeAlignCenter = 0.0;
  static constexpr double kStrokeAlignOutside = 1.0;

  Color color = Colors::black;
  double width = 1.0;
  BorderStyle style = BorderStyle::solid;
  double strokeAlign = kStrokeAlignInside;

  // No line at all.
  static constexpr BorderSide none() {
    return {Colors::black, 0.0, BorderStyle::none, kStrokeAlignInside};
  }

  // Colour, width and alignment blend; a side without a line blends as a
  // transparent line of its colour, so a line fades in rather than jumping.
  static BorderSide lerp(const BorderSide& a, const BorderSide& b, double t);
  static std::optional<BorderSide> lerp(const std::optional<BorderSide>& a,
                                        const std::optional<BorderSide>& b, double t);

  friend bool operator==(const BorderSide&, const BorderSide&) = default;
};

// The four sides of a box's border. Immutable value.
struct Border {
  BorderSide top = BorderSide::none();
  BorderSide right = BorderSide::none();
  BorderSide bottom = BorderSide::none();
  BorderSide left = BorderSide::none();

  static constexpr Border all(BorderSide side) { return {side, side, side, side}; }

  // Side by side; an absent end counts as a border without lines.
  static Border lerp(const Border& a, const Border& b, double t);
  static std::optional<Border> lerp(const std::optional<Border>& a, const std::optional<Border>& b,
                                    double t);

  friend bool operator==(const Border&, const Border&) = default;
};

std::ostream& operator<<(std::ostream& os, const BorderSide& side);

}  // namespace toolkit
