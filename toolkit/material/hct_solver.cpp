#include "toolkit/material/hct_solver.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace toolkit::detail {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Vec3 kYFromLinear = {0.2126, 0.7152, 0.0722};

// The viewing conditions folded into the matrices between linear sRGB and
// the cone responses before adaptation, so that a colour needs one matrix
// and three powers each way.
struct SolverConstants {
  Mat3 scaledDiscountFromLinear;
  Mat3 linearFromScaledDiscount;
  // Linear value (0..100) where the 8-bit channel steps from i to i + 1.
  double criticalPlanes[255];
  double tInnerCoefficient;
  double jExponent;  // 1 / (c z)
};

SolverConstants makeConstants() {
  const ViewingConditions& vc = defaultViewingConditions();
  SolverConstants k{};
  Mat3 discount{};
  Mat3 undiscount{};
  for (int i = 0; i < 3; ++i) {
    discount[i][i] = vc.rgbD[i] * vc.fl / 100.0;
    undiscount[i][i] = 100.0 / vc.fl / vc.rgbD[i];
  }
  k.scaledDiscountFromLinear = times(discount, times(kXyzToCone, kSrgbToXyz));
  k.linearFromScaledDiscount = times(kXyzToSrgb, times(kConeToXyz, undiscount));
  for (int i = 0; i < 255; ++i) {
    const double n = (i + 0.5) / 255.0;
    k.criticalPlanes[i] = (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100;
  }
  k.tInnerCoefficient = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
  k.jExponent = 1.0 / vc.c / vc.z;
  return k;
}

const SolverConstants& constants() {
  static const SolverConstants k = makeConstants();
  return k;
}

double sanitizeRadians(double angle) {
  return std::fmod(angle + kPi * 8, kPi * 2);
}

double adapted(double component) {
  const double af = std::pow(std::abs(component), 0.42);
  return std::copysign(400.0 * af / (af + 27.13), component);
}

double unadapted(double adapted) {
  const double magnitude = std::abs(adapted);
  const double base = std::max(0.0, 27.13 * magnitude / (400.0 - magnitude));
  return std::copysign(std::pow(base, 1.0 / 0.42), adapted);
}

// CAM16 hue in radians (-pi..pi) of a linear colour.
double hueOf(const Vec3& linear) {
  const Vec3 scaled = times(constants().scaledDiscountFromLinear, linear);
  const double r = adapted(scaled[0]);
  const double g = adapted(scaled[1]);
  const double b = adapted(scaled[2]);
  return std::atan2((r + g - 2.0 * b) / 9.0, (11.0 * r - 12.0 * g + b) / 11.0);
}

// Whether going round from a through b reaches b before c.
bool areInCyclicOrder(double a, double b, double c) {
  return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerpPoint(const Vec3& a, double t, const Vec3& b) {
  return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// The point between a and b whose coordinate `axis` is `value`.
Vec3 setCoordinate(const Vec3& a, double value, const Vec3& b, int axis) {
  return lerpPoint(a, (value - a[axis]) / (b[axis] - a[axis]), b);
}

bool isBounded(double x) {
  return 0.0 <= x && x <= 100.0;
}

// The n-th of the twelve points where the plane of luminance y may cross an
// edge of the cube: the two other channels at 0 or 100, this one solved.
std::optional<Vec3> nthVertex(double y, int n) {
  const double a = n % 4 <= 1 ? 0.0 : 100.0;
  const double b = n % 2 == 0 ? 0.0 : 100.0;
  const Vec3& k = kYFromLinear;
  if (n < 4) {
    const double r = (y - a * k[1] - b * k[2]) / k[0];
    return isBounded(r) ? std::optional<Vec3>(Vec3{r, a, b}) : std::nullopt;
  }
  if (n < 8) {
    const double g = (y - b * k[0] - a * k[2]) / k[1];
    return isBounded(g) ? std::optional<Vec3>(Vec3{b, g, a}) : std::nullopt;
  }
  const double bl = (y - a * k[0] - b * k[1]) / k[2];
  return isBounded(bl) ? std::optional<Vec3>(Vec3{a, b, bl}) : std::nullopt;
}

// Of the polygon where the luminance plane cuts the cube, the two corners
// whose hues bracket the target hue.
std::pair<Vec3, Vec3> bisectToSegment(double y, double targetHue) {
  Vec3 left{};
  Vec3 right{};
  double leftHue = 0.0;
  double rightHue = 0.0;
  bool initialized = false;
  bool uncut = true;
  for (int n = 0; n < 12; ++n) {
    const std::optional<Vec3> mid = nthVertex(y, n);
    if (!mid) continue;
    const double midHue = hueOf(*mid);
    if (!initialized) {
      left = right = *mid;
      leftHue = rightHue = midHue;
      initialized = true;
      continue;
    }
    if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
      uncut = false;
      if (areInCyclicOrder(leftHue, targetHue, midHue)) {
        right = *mid;
        rightHue = midHue;
      } else {
        left = *mid;
        leftHue = midHue;
      }
    }
  }
  return {left, right};
}

int criticalPlaneBelow(double x) {
  return static_cast<int>(std::floor(x - 0.5));
}
int criticalPlaneAbove(double x) {
  return static_cast<int>(std::ceil(x - 0.5));
}

// Narrows the bracketing segment, one channel after the other, to two points
// that round to the same 8-bit colour, and returns their midpoint.
Vec3 bisectToLimit(double y, double targetHue) {
  auto [left, right] = bisectToSegment(y, targetHue);
  double leftHue = hueOf(left);
  const SolverConstants& k = constants();
  for (int axis = 0; axis < 3; ++axis) {
    if (left[axis] == right[axis]) continue;
    int lPlane;
    int rPlane;
    if (left[axis] < right[axis]) {
      lPlane = criticalPlaneBelow(delinearizedExact(left[axis]));
      rPlane = criticalPlaneAbove(delinearizedExact(right[axis]));
    } else {
      lPlane = criticalPlaneAbove(delinearizedExact(left[axis]));
      rPlane = criticalPlaneBelow(delinearizedExact(right[axis]));
    }
    for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
      const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
      const Vec3 mid = setCoordinate(left, k.criticalPlanes[mPlane], right, axis);
      const double midHue = hueOf(mid);
      if (areInCyclicOrder(leftHue, targetHue, midHue)) {
        right = mid;
        rPlane = mPlane;
      } else {
        left = mid;
        leftHue = midHue;
        lPlane = mPlane;
      }
    }
  }
  return lerpPoint(left, 0.5, right);
}

// The in-gamut colour of that hue, chroma and luminance. Newton's method on
// J, taking 2 f(J) / J as the slope of f (luminance grows about as J squared);
// a few rounds reach the luminance to 0.002. Absent when the colour leaves
// the cube.
std::optional<Vec3> findResultByJ(double hueRadians, double chroma, double y) {
  const ViewingConditions& vc = defaultViewingConditions();
  const SolverConstants& k = constants();
  double j = std::sqrt(y) * 11.0;
  const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
  const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
  const double hSin = std::sin(hueRadians);
  const double hCos = std::cos(hueRadians);
  for (int round = 0; round < 5; ++round) {
    const double jNormalized = j / 100.0;
    const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
    const double t = std::pow(alpha * k.tInnerCoefficient, 1.0 / 0.9);
    const double ac = vc.aw * std::pow(jNormalized, k.jExponent);
    const double p2 = ac / vc.nbb;
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const Vec3 adaptedCones = {(460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
                               (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
                               (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0};
    const Vec3 scaled = {unadapted(adaptedCones[0]), unadapted(adaptedCones[1]),
                         unadapted(adaptedCones[2])};
    const Vec3 linear = times(k.linearFromScaledDiscount, scaled);
    if (linear[0] < 0 || linear[1] < 0 || linear[2] < 0) return std::nullopt;
    const double fnj =
        kYFromLinear[0] * linear[0] + kYFromLinear[1] * linear[1] + kYFromLinear[2] * linear[2];
    if (fnj <= 0) return std::nullopt;
    if (round == 4 || std::abs(fnj - y) < 0.002) {
      if (linear[0] > 100.01 || linear[1] > 100.01 || linear[2] > 100.01) return std::nullopt;
      return linear;
    }
    j -= (fnj - y) * j / (2 * fnj);
  }
  return std::nullopt;
}

#if defined(__x86_64__) && defined(__GNUC__)
// Qt's AVX code can leave the upper halves of the vector registers in use;
// on many Intel processors each legacy SSE instruction after that (all of
// the maths here, built for plain x86-64) then waits on them and the solver
// runs several times slower. vzeroupper marks them clean; it needs AVX.
__attribute__((target("avx"))) void clearUpperHalvesWithAvx() {
  __builtin_ia32_vzeroupper();
}
void clearUpperHalves() {
  static const bool hasAvx = __builtin_cpu_supports("avx");
  if (hasAvx) clearUpperHalvesWithAvx();
}
#else
void clearUpperHalves() {}
#endif

}  // namespace

HctSolution solveHct(double hueDegrees, double chroma, double y) {
  clearUpperHalves();
  const double hueRadians = sanitizeDegrees(hueDegrees) / 180.0 * kPi;
  if (const std::optional<Vec3> exact = findResultByJ(hueRadians, chroma, y)) {
    return {*exact, true};
  }
  return {bisectToLimit(y, hueRadians), false};
}

}  // namespace toolkit::detail
