/*
 * Converts colours between RGB and HSL, shifts their lightness, and gives both records an order, a
 * text form and a hash. A shade is made by taking RGB to HSL, moving the lightness and coming
 * back, with bound01 and channel doing the arithmetic of the return trip. The greys and the
 * black-or-white choice work on the RGB channels directly. Nothing here keeps state, so calls may
 * come in any order.
 */
#include "app/theming/colors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// Ordering of doubles: numeric, -0.0 before 0.0, NaN after every number and
// equal to itself, so that sorting never meets an inconsistent pair.
int compareDoubles(double a, double b) {
  if (std::isnan(a) || std::isnan(b))
    return std::isnan(a) == std::isnan(b) ? 0 : (std::isnan(a) ? 1 : -1);
  if (a < b) return -1;
  if (a > b) return 1;
  // Zeros of either sign compare equal with < and >, so only the sign bit can separate them here.
  if (a == 0 && std::signbit(a) != std::signbit(b)) return std::signbit(a) ? -1 : 1;
  return 0;
}

int compareInts(int a, int b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The shortest plain decimal that reads back as `value`: never an exponent,
// so 100000.0 rather than 1e+05 and 0.0001 rather than 1e-04; whole numbers
// end in ".0".
QString formatDouble(double value) {
  // NaN and infinities leave before the step that appends ".0", which would otherwise be added to
  // their names too.
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value))
    return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  // Plain notation of the largest double has 309 digits, of the smallest 327 characters.
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, end);
  // Fixed notation writes a whole number without a point, so 120 arrives as "120" and leaves as
  // "120.0".
  if (text.find('.') == std::string::npos) text += ".0";
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Hash of a double consistent with ==: 0.0 and -0.0 hash alike.
std::size_t hashDouble(double value) {
  return std::hash<double>{}(value == 0 ? 0.0 : value);
}

// Mixing shifted copies of the seed makes the result depend on order, so records with swapped
// channels usually hash differently.
std::size_t combine(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Halves away from zero, as every 8-bit result of this library.
int round8(double value) {
  return static_cast<int>(std::lround(value));
}

HSL withLightness(const HSL& hsl, double lightness) {
  return {hsl.hue, hsl.saturation, std::clamp(lightness, 0.0, 1.0), hsl.alpha};
}

}  // namespace

// The order is finer than == for zeros: -0.0 sorts before 0.0 although the two are equal. Each
// step returns only on a non-zero result, so later fields matter only on a tie.
int HSL::compareTo(const HSL& other) const {
  if (const int c = compareDoubles(hue, other.hue)) return c;
  if (const int c = compareDoubles(saturation, other.saturation)) return c;
  if (const int c = compareDoubles(lightness, other.lightness)) return c;
  return compareInts(alpha, other.alpha);
}

QString HSL::toValues() const {
  return formatDouble(hue) + QStringLiteral(", ") + formatDouble(saturation) +
         QStringLiteral(", ") + formatDouble(lightness);
}

QString HSL::toString() const {
  return QStringLiteral("HSL(") + toValues() + QLatin1Char(')');
}

int RGB::compareTo(const RGB& other) const {
  if (const int c = compareInts(red, other.red)) return c;
  if (const int c = compareInts(green, other.green)) return c;
  if (const int c = compareInts(blue, other.blue)) return c;
  return compareInts(alpha, other.alpha);
}

QString RGB::toValues() const {
  return QStringLiteral("%1, %2, %3").arg(red).arg(green).arg(blue);
}

QString RGB::toString() const {
  return QStringLiteral("RGB(") + toValues() + QLatin1Char(')');
}

RGB RGB::monochrome() const {
  // Truncates where the other channel results round: pure green gives 149.685 and so grey 149, not
  // 150.
  const int grey = static_cast<int>(std::trunc(red * 0.299 + green * 0.587 + blue * 0.114));
  return {grey, grey, grey, alpha};
}

RGB RGB::mostContrastingBlackOrWhite() const {
  // Any channel of the grey will do, as all three are equal. Pure green (149) gets white, yellow
  // (225) gets black.
  return monochrome().red <= 160 ? RGB{255, 255, 255, 255} : RGB{0, 0, 0, 255};
}

HSL RGB2HSL(const RGB& rgb) {
  const double r = rgb.red / 255.0;
  const double g = rgb.green / 255.0;
  const double b = rgb.blue / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double lightness = (max + min) / 2;
  // Greys must leave here: d would be 0 below, and the hue would divide by it.
  if (max == min) return {0.0, 0.0, lightness, 255};
  const double d = max - min;
  // The divisor is the widest spread possible at this lightness, which keeps saturation within
  // 0..1.
  const double saturation = lightness > 0.5 ? d / (2 - max - min) : d / (max + min);
  double h;
  if (max == r) {
    // Adding 6 keeps the sextant non-negative when blue exceeds green: RGB(255, 0, 128) gives
    // -0.502 + 6 = 5.498, a hue of about 329.9.
    h = (g - b) / d + (g < b ? 6 : 0);
  } else if (max == g) {
    h = (b - r) / d + 2;
  } else {
    h = (r - g) / d + 4;
  }
  return {h / 6 * 360, saturation, lightness, 255};
}

RGB HSL2RGB(const HSL& hsl) {
  const double h = bound01(hsl.hue, 360);
  // Scaling to 100 selects the clamping branch of bound01; only a maximum of 360 wraps.
  const double s = bound01(hsl.saturation * 100, 100);
  const double l = bound01(hsl.lightness * 100, 100);
  double r, g, b;
  if (s == 0) {
    r = g = b = l;
  } else {
    // q is the upper and p the lower channel bound, with l midway. For HSL(120, 1, 0.5) q is 1 and
    // p is 0, which gives RGB(0, 255, 0).
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    r = channel(p, q, h + 1.0 / 3);
    g = channel(p, q, h);
    b = channel(p, q, h - 1.0 / 3);
  }
  return {round8(r * 255), round8(g * 255), round8(b * 255), 255};
}

double bound01(double n, double max) {
  if (max != 360) n = std::clamp(n, 0.0, max);
  // Without this, a full value would have remainder 0, turning saturation or lightness 1 into 0.
  if (std::abs(n - max) < 0.000001) return 1.0;
  double remainder = std::fmod(n, max);
  if (remainder < 0) remainder += max;
  return remainder / max;
}

double channel(double p, double q, double t) {
  // One step is enough for HSL2RGB, whose offsets run from -1/3 to 4/3.
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 1.0 / 2) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}

// For RGB(255, 0, 0) and 51, lightness falls from 0.5 to 0.3 and the result is RGB(153, 0, 0).
RGB darken(const RGB& rgb, int amount) {
  const HSL hsl = RGB2HSL(rgb);
  return HSL2RGB(withLightness(hsl, hsl.lightness - amount / 255.0));
}

// For RGB(255, 0, 0) and 51, lightness rises from 0.5 to 0.7 and the result is RGB(255, 102, 102).
RGB lighten(const RGB& rgb, int amount) {
  const HSL hsl = RGB2HSL(rgb);
  return HSL2RGB(withLightness(hsl, hsl.lightness + amount / 255.0));
}

std::size_t std::hash<HSL>::operator()(const HSL& hsl) const noexcept {
  std::size_t seed = hashDouble(hsl.hue);
  seed = combine(seed, hashDouble(hsl.saturation));
  seed = combine(seed, hashDouble(hsl.lightness));
  return combine(seed, std::hash<int>{}(hsl.alpha));
}

std::size_t std::hash<RGB>::operator()(const RGB& rgb) const noexcept {
  std::size_t seed = std::hash<int>{}(rgb.red);
  seed = combine(seed, std::hash<int>{}(rgb.green));
  seed = combine(seed, std::hash<int>{}(rgb.blue));
  return combine(seed, std::hash<int>{}(rgb.alpha));
}
