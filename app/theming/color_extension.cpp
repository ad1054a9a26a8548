#include "app/theming/color_extension.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

RGB opaqueChannels(toolkit::Color color) {
  return {color.red8(), color.green8(), color.blue8(), 255};
}

// The amount on a 0..255 scale as a whole percentage, which the adjustments
// then take as their amount.
int percentOf(int amount) {
  return static_cast<int>(std::lround(amount / 255.0 * 100));
}

toolkit::Color withChannels(const RGB& rgb, int alpha) {
  return toolkit::Color::fromARGB(alpha, rgb.red, rgb.green, rgb.blue);
}

}  // namespace

namespace ColorExtension {

toolkit::Color darken(toolkit::Color color, int amount) {
  return withChannels(::darken(opaqueChannels(color), percentOf(amount)), color.alpha8());
}

toolkit::Color lighten(toolkit::Color color, int amount) {
  return withChannels(::lighten(opaqueChannels(color), percentOf(amount)), color.alpha8());
}

RGB toRGB(toolkit::Color color) {
  return {color.red8(), color.green8(), color.blue8(), color.alpha8()};
}

toolkit::Color monochrome(toolkit::Color color) {
  return RgbExtension::toColor(toRGB(color).monochrome());
}

toolkit::Color mostContrastingBlackOrWhite(toolkit::Color color) {
  return RgbExtension::toColor(toRGB(color).mostContrastingBlackOrWhite());
}

toolkit::Color fromText(const QString& text) {
  // Unsigned arithmetic wraps by definition; the bits equal the signed
  // two's-complement result.
  std::uint64_t hash = 0;
  for (const QChar unit : text) hash = hash * 31 + unit.unicode();
  const auto signedHash = static_cast<std::int64_t>(hash);
  // The most negative value has no magnitude of its own and stays as it is.
  const std::int64_t magnitude =
      signedHash == std::numeric_limits<std::int64_t>::min() ? signedHash : std::abs(signedHash);
  constexpr std::int64_t kModulus = 1 << 24;
  const std::int64_t v = ((magnitude % kModulus) + kModulus) % kModulus;
  const int red = static_cast<int>((v >> 16) & 0xFF);
  const int green = static_cast<int>(v & 0xFF);
  const int blue = static_cast<int>((v >> 8) & 0xFF);
  return toolkit::Color::fromARGB(255, red, green, blue);
}

}  // namespace ColorExtension

namespace RgbExtension {

toolkit::Color toColor(const RGB& rgb) {
  return toolkit::Color::fromARGB(rgb.alpha, rgb.red, rgb.green, rgb.blue);
}

}  // namespace RgbExtension
