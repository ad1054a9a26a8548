#pragma once

#include "toolkit/material/input_decoration_theme.h"
#include "toolkit/painting/color.h"

// An outlined input border: a solid line of width 1 in `color`, all four
// corners rounded to 5.
toolkit::InputBorder ZRRoundedBorderInput(toolkit::Color color);
