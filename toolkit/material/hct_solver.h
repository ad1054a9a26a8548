#pragma once

// Finds the sRGB colour of a CAM16 hue and chroma at a luminance: Newton
// iteration on J while the colour is inside the sRGB cube, otherwise a
// bisection along the cube's critical planes (where an 8-bit channel changes)
// between the two cube edges whose hues bracket the target hue. The second
// path needs no CAM16 inversion, only hue measurements. Pure function, any
// thread.

#include "toolkit/material/cam16.h"

namespace toolkit::detail {

struct HctSolution {
  Vec3 linear;   // linear sRGB, 0..100
  bool inGamut;  // false: the most colourful colour of that hue and luminance
};

// `hueDegrees` any angle, `chroma` positive, `y` (0..100) strictly between
// black and white. Never fails.
HctSolution solveHct(double hueDegrees, double chroma, double y);

}  // namespace toolkit::detail
