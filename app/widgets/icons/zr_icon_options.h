#pragma once

#include <optional>

#include "toolkit/painting/color.h"

// How ZRIcon and ZRSvgIcon draw: the icon's colour (absent: taken from the
// surroundings, see each widget) and the edge length of the square it fills,
// in logical pixels.
struct ZRIconOptions {
  std::optional<toolkit::Color> color;
  double size = 24;
};
