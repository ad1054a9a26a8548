#pragma once

// The colour science under Hct: sRGB transfer curves, CIE L*, and the CAM16
// colour appearance model under the default viewing conditions (D65 white,
// adapting luminance of a mid-grey background, average surround). Linear
// sRGB and XYZ are on a 0..100 scale. Pure functions, any thread.

#include <array>

namespace toolkit::detail {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

inline Vec3 times(const Mat3& m, const Vec3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
Mat3 times(const Mat3& a, const Mat3& b);

// sRGB primaries with the D65 white point, and back.
inline constexpr Mat3 kSrgbToXyz = {{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};
inline constexpr Mat3 kXyzToSrgb = {{
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335},
}};
// CAM16's cone space and back.
inline constexpr Mat3 kXyzToCone = {{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};
inline constexpr Mat3 kConeToXyz = {{
    {1.86206786, -1.01125463, 0.14918677},
    {0.38752654, 0.62144744, -0.00897398},
    {-0.01584150, -0.03412294, 1.04996444},
}};

// Y (0..100) of a CIE L* (0..100), and back.
double yFromLstar(double lstar);
double lstarFromY(double y);

// 8-bit sRGB channel to linear light (0..100), and back (clamped, rounded).
double linearized(int channel8);
int delinearized(double linear);
// Linear light (0..100) to the sRGB channel on a 0..255 scale, unrounded.
double delinearizedExact(double linear);

double sanitizeDegrees(double degrees);

struct ViewingConditions {
  Vec3 rgbD;  // discount of the illuminant per cone
  double n, aw, nbb, ncb, c, nc, fl, z;
};
// Made once, on first use.
const ViewingConditions& defaultViewingConditions();

struct Cam {
  double j, chroma, hue;  // hue in degrees, 0..360
};
Cam camFromXyz(const Vec3& xyz);

}  // namespace toolkit::detail
