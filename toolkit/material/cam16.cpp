/*
 * Converts between sRGB channels, linear light, Y and L*, and derives CAM16 lightness, chroma and
 * hue from XYZ. camFromXyz moves the colour into cone space, adapts and compresses it, then
 * measures it against constants that makeDefaultConditions computes once from the white point.
 * Both must use the same compression, or white would no longer come out at J = 100.
 */
#include "toolkit/material/cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit::detail {
namespace {

// Where the cube root and the straight line of labF meet: at 216/24389 both give 6/29, so the
// curve has no jump.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;
constexpr Vec3 kWhitePoint = {95.047, 100.0, 108.883};

double labF(double t) {
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}
double labInvF(double ft) {
  const double ft3 = ft * ft * ft;
  return ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa;
}

ViewingConditions makeDefaultConditions() {
  // L* 50 is a Y of about 18.4, which makes this about 11.7.
  const double adaptingLuminance = 200.0 / std::numbers::pi * yFromLstar(50.0) / 100.0;
  const double backgroundLstar = 50.0;
  const double surround = 2.0;
  const Vec3 white = times(kXyzToCone, kWhitePoint);
  ViewingConditions vc{};
  // A surround of 2.0 gives f = 1.0, hence c = 0.69 and nc = 1.0.
  const double f = 0.8 + surround / 10.0;
  vc.c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0)
                  : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
  const double d =
      std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
  vc.nc = f;
  // d mixes no adaptation (factor 1) with full adaptation (100 / white, which brings the white's
  // cone response to 100).
  for (int i = 0; i < 3; ++i) vc.rgbD[i] = d * (100.0 / white[i]) + 1.0 - d;
  const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
  const double k4 = k * k * k * k;
  const double k4F = 1.0 - k4;
  vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
  vc.n = yFromLstar(backgroundLstar) / kWhitePoint[1];
  vc.z = 1.48 + std::sqrt(vc.n);
  vc.nbb = 0.725 / std::pow(vc.n, 0.2);
  vc.ncb = vc.nbb;
  Vec3 rgbA;
  for (int i = 0; i < 3; ++i) {
    const double factor = std::pow(vc.fl * vc.rgbD[i] * white[i] / 100.0, 0.42);
    rgbA[i] = 400.0 * factor / (factor + 27.13);
  }
  // The white's achromatic response, the divisor for J in camFromXyz.
  vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;
  return vc;
}

}  // namespace

Mat3 times(const Mat3& a, const Mat3& b) {
  Mat3 product{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      product[r][c] = a[r][0] * b[0][c] + a[r][1] * b[1][c] + a[r][2] * b[2][c];
    }
  }
  return product;
}

double yFromLstar(double lstar) {
  return 100.0 * labInvF((lstar + 16.0) / 116.0);
}
double lstarFromY(double y) {
  return 116.0 * labF(y / 100.0) - 16.0;
}

// The low end is a straight line: channel 10 (0.039) uses it, channel 11 (0.043) the power curve;
// 255 gives 100.
double linearized(int channel8) {
  const double n = channel8 / 255.0;
  return (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
}

// Does not clamp, so light outside 0..100 gives a channel outside 0..255; delinearized clamps
// before calling it.
double delinearizedExact(double linear) {
  const double n = linear / 100.0;
  return (n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055) * 255.0;
}

int delinearized(double linear) {
  const double d = delinearizedExact(std::clamp(linear, 0.0, 100.0));
  return std::clamp(static_cast<int>(std::lround(d)), 0, 255);
}

// fmod keeps the sign, so -390 becomes -30 and then 330.
double sanitizeDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

const ViewingConditions& defaultViewingConditions() {
  // A function-local static is initialized once even when several threads arrive together.
  static const ViewingConditions vc = makeDefaultConditions();
  return vc;
}

Cam camFromXyz(const Vec3& xyz) {
  const ViewingConditions& vc = defaultViewingConditions();
  const Vec3 cone = times(kXyzToCone, xyz);
  Vec3 adapted;
  for (int i = 0; i < 3; ++i) {
    const double scaled = vc.rgbD[i] * cone[i];
    // A fractional power of a negative number is NaN, and cone responses can be negative; the
    // magnitude is compressed and the sign put back.
    const double af = std::pow(vc.fl * std::abs(scaled) / 100.0, 0.42);
    adapted[i] = std::copysign(400.0 * af / (af + 27.13), scaled);
  }
  const double a = (11.0 * adapted[0] - 12.0 * adapted[1] + adapted[2]) / 11.0;
  const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
  const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
  const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;
  const double hue = sanitizeDegrees(std::atan2(b, a) * 180.0 / std::numbers::pi);
  const double ac = p2 * vc.nbb;
  // For black ac is 0, so J and with it the chroma are 0.
  const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
  const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
  // Ranges from 0.7 to 1.2 as the hue goes round.
  const double eHue = 0.25 * (std::cos(huePrime * std::numbers::pi / 180.0 + 2.0) + 3.8);
  const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
  // The 0.305 keeps the divisor above zero for black, where a, b and u are all 0.
  const double t = p1 * std::hypot(a, b) / (u + 0.305);
  const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  return {j, alpha * std::sqrt(j / 100.0), hue};
}

}  // namespace toolkit::detail
