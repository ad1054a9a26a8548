/*
 * Converts between 8-bit sRGB colours and hue, chroma and tone. Measuring goes from linear
 * channels through XYZ to hue and chroma, with tone taken from Y alone. Building turns the tone
 * back into Y and has the solver find the linear channels.
 */
#include "toolkit/material/hct.h"

#include <algorithm>

#include "toolkit/material/cam16.h"
#include "toolkit/material/hct_solver.h"

namespace toolkit {
namespace {

using detail::Vec3;

Vec3 linearOf(Color color) {
  return {detail::linearized(color.red8()), detail::linearized(color.green8()),
          detail::linearized(color.blue8())};
}

Color colorFromLinear(const Vec3& linear) {
  return Color::fromARGB(255, detail::delinearized(linear[0]), detail::delinearized(linear[1]),
                         detail::delinearized(linear[2]));
}

Color greyOfTone(double tone) {
  // Equal linear channels give a neutral colour, so the luminance alone fixes all three.
  const double y = detail::yFromLstar(tone);
  return colorFromLinear({y, y, y});
}

}  // namespace

Hct Hct::fromColor(Color color) {
  const Color opaque = color.withAlpha(255);
  const detail::Cam cam = detail::camFromXyz(detail::times(detail::kSrgbToXyz, linearOf(opaque)));
  return Hct(cam.hue, cam.chroma, lstarOf(opaque), opaque);
}

Hct Hct::from(double hue, double chroma, double tone) {
  hue = detail::sanitizeDegrees(hue);
  tone = std::clamp(tone, 0.0, 100.0);
  // Hue has no visible effect on greys, black or white, and solveHct requires a positive chroma
  // and a y strictly between the ends.
  if (chroma <= 1e-4 || tone <= 1e-4 || tone >= 100.0 - 1e-4) {
    return Hct(hue, 0.0, tone, greyOfTone(tone));
  }
  const detail::HctSolution solution = detail::solveHct(hue, chroma, detail::yFromLstar(tone));
  if (!solution.inGamut) {
    // The most colourful colour of this hue and tone: report the chroma it has.
    chroma = detail::camFromXyz(detail::times(detail::kSrgbToXyz, solution.linear)).chroma;
  }
  return Hct(hue, chroma, tone, colorFromLinear(solution.linear));
}

double lstarOf(Color color) {
  // Index 1 is the Y of XYZ.
  return detail::lstarFromY(detail::times(detail::kSrgbToXyz, linearOf(color))[1]);
}

}  // namespace toolkit
