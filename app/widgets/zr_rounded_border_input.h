#pragma once

#include "toolkit/painting/color.h"
#include "toolkit/painting/input_border.h"

// An outlined input border: a solid line of width 1 in `color`, all four
// corners rounded to 5.
toolkit::InputBorder ZRRoundedBorderInput(toolkit::Color color);
