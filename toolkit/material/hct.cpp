#include "toolkit/material/hct.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace toolkit {
namespace {

using Vec3 = std::array<double, 3>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

// sRGB primaries with the D65 white point, on a 0..100 scale.
constexpr double kSrgbToXyz[3][3] = {
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
};
constexpr double kXyzToSrgb[3][3] = {
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335},
};
// CAM16's cone space and back.
constexpr double kXyzToCone[3][3] = {
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
};
constexpr double kConeToXyz[3][3] = {
    {1.86206786, -1.01125463, 0.14918677},
    {0.38752654, 0.62144744, -0.00897398},
    {-0.01584150, -0.03412294, 1.04996444},
};
constexpr Vec3 kWhitePoint = {95.047, 100.0, 108.883};

Vec3 times(const double (&m)[3][3], const Vec3& v) {
  return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
          m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
          m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

double labF(double t) {
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}
double labInvF(double ft) {
  const double ft3 = ft * ft * ft;
  return ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa;
}
double yFromLstar(double lstar) {
  return 100.0 * labInvF((lstar + 16.0) / 116.0);
}
double lstarFromY(double y) {
  return 116.0 * labF(y / 100.0) - 16.0;
}

// 8-bit sRGB channel to linear light, 0..100.
double linearized(int channel8) {
  const double n = channel8 / 255.0;
  return (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
}
// Linear light 0..100 to an 8-bit sRGB channel.
int delinearized(double linear) {
  const double n = std::clamp(linear / 100.0, 0.0, 1.0);
  const double d = n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
  return std::clamp(static_cast<int>(std::lround(d * 255.0)), 0, 255);
}

double sanitizeDegrees(double degrees) {
  degrees = std::fmod(degrees, 360.0);
  return degrees < 0 ? degrees + 360.0 : degrees;
}

struct ViewingConditions {
  Vec3 rgbD;
  double n, aw, nbb, ncb, c, nc, fl, z;
};

ViewingConditions makeDefaultConditions() {
  const double adaptingLuminance = 200.0 / kPi * yFromLstar(50.0) / 100.0;
  const double backgroundLstar = 50.0;
  const double surround = 2.0;
  const Vec3 white = times(kXyzToCone, kWhitePoint);
  ViewingConditions vc{};
  const double f = 0.8 + surround / 10.0;
  vc.c = f >= 0.9 ? 0.59 + (0.69 - 0.59) * ((f - 0.9) * 10.0)
                  : 0.525 + (0.59 - 0.525) * ((f - 0.8) * 10.0);
  const double d =
      std::clamp(f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0)), 0.0, 1.0);
  vc.nc = f;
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
  vc.aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * vc.nbb;
  return vc;
}

const ViewingConditions& conditions() {
  static const ViewingConditions vc = makeDefaultConditions();
  return vc;
}

struct Cam {
  double j, chroma, hue;
};

Cam camFromXyz(const Vec3& xyz) {
  const ViewingConditions& vc = conditions();
  const Vec3 cone = times(kXyzToCone, xyz);
  Vec3 adapted;
  for (int i = 0; i < 3; ++i) {
    const double scaled = vc.rgbD[i] * cone[i];
    const double af = std::pow(vc.fl * std::abs(scaled) / 100.0, 0.42);
    adapted[i] = std::copysign(400.0 * af / (af + 27.13), scaled);
  }
  const double a = (11.0 * adapted[0] - 12.0 * adapted[1] + adapted[2]) / 11.0;
  const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
  const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
  const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;
  const double hue = sanitizeDegrees(std::atan2(b, a) * 180.0 / kPi);
  const double ac = p2 * vc.nbb;
  const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
  const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
  const double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
  const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
  const double t = p1 * std::hypot(a, b) / (u + 0.305);
  const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  return {j, alpha * std::sqrt(j / 100.0), hue};
}

Vec3 xyzFromCam(double j, double chroma, double hue) {
  const ViewingConditions& vc = conditions();
  const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(j / 100.0);
  const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
  const double hRad = hue * kPi / 180.0;
  const double eHue = 0.25 * (std::cos(hRad + 2.0) + 3.8);
  const double ac = vc.aw * std::pow(j / 100.0, 1.0 / vc.c / vc.z);
  const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
  const double p2 = ac / vc.nbb;
  const double hSin = std::sin(hRad);
  const double hCos = std::cos(hRad);
  const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
  const double a = gamma * hCos;
  const double b = gamma * hSin;
  const Vec3 adapted = {(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
                        (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                        (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
  Vec3 cone;
  for (int i = 0; i < 3; ++i) {
    const double base =
        std::max(0.0, 27.13 * std::abs(adapted[i]) / (400.0 - std::abs(adapted[i])));
    cone[i] = std::copysign(100.0 / vc.fl * std::pow(base, 1.0 / 0.42), adapted[i]) / vc.rgbD[i];
  }
  return times(kConeToXyz, cone);
}

Vec3 linearOf(Color color) {
  return {linearized(color.red8()), linearized(color.green8()), linearized(color.blue8())};
}

Color colorFromLinear(const Vec3& linear) {
  return Color::fromARGB(255, delinearized(linear[0]), delinearized(linear[1]),
                         delinearized(linear[2]));
}

Color greyOfTone(double tone) {
  const double y = yFromLstar(tone);
  return colorFromLinear({y, y, y});
}

// The linear sRGB colour (0..100) with CAM16 hue `hue`, chroma `chroma` and
// luminance `targetY`, when it lies inside the sRGB gamut. J is searched by
// bisection: at a fixed hue and chroma the luminance grows with J.
bool inGamutAt(double hue, double chroma, double targetY, Vec3& linear) {
  double low = 0.0;
  double high = 200.0;
  for (int i = 0; i < 40 && high - low > 1e-7; ++i) {
    const double mid = (low + high) / 2.0;
    if (xyzFromCam(mid, chroma, hue)[1] < targetY) {
      low = mid;
    } else {
      high = mid;
    }
  }
  const Vec3 xyz = xyzFromCam(high, chroma, hue);
  if (std::abs(xyz[1] - targetY) > 1e-4 * std::max(1.0, targetY)) return false;
  linear = times(kXyzToSrgb, xyz);
  constexpr double kSlack = 1e-7;
  return std::all_of(linear.begin(), linear.end(),
                     [](double v) { return v >= -kSlack && v <= 100.0 + kSlack; });
}

}  // namespace

Hct Hct::fromColor(Color color) {
  const Color opaque = color.withAlpha(255);
  const Cam cam = camFromXyz(times(kSrgbToXyz, linearOf(opaque)));
  return Hct(cam.hue, cam.chroma, lstarOf(opaque), opaque);
}

Hct Hct::from(double hue, double chroma, double tone) {
  hue = sanitizeDegrees(hue);
  tone = std::clamp(tone, 0.0, 100.0);
  if (chroma <= 1e-4 || tone <= 1e-4 || tone >= 100.0 - 1e-4) {
    const Color grey = greyOfTone(tone);
    return Hct(hue, 0.0, tone, grey);
  }
  const double targetY = yFromLstar(tone);
  Vec3 linear;
  if (!inGamutAt(hue, chroma, targetY, linear)) {
    // The largest chroma that fits; chroma 0 (a grey) always does.
    double low = 0.0;
    double high = chroma;
    bool found = false;
    for (int i = 0; i < 16; ++i) {
      const double mid = (low + high) / 2.0;
      Vec3 candidate;
      if (inGamutAt(hue, mid, targetY, candidate)) {
        low = mid;
        linear = candidate;
        found = true;
      } else {
        high = mid;
      }
    }
    if (!found) return Hct(hue, 0.0, tone, greyOfTone(tone));
    chroma = low;
  }
  return Hct(hue, chroma, tone, colorFromLinear(linear));
}

double lstarOf(Color color) {
  return lstarFromY(times(kSrgbToXyz, linearOf(color))[1]);
}

}  // namespace toolkit
