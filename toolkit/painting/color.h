#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

namespace toolkit {

// A colour in the sRGB colour space: four channels alpha, red, green, blue,
// each a float in 0..1. Immutable value; any thread may use it.
//
// Built from a 32-bit 0xAARRGGBB number or from 8-bit channels, each masked
// with 0xFF and divided by 255. The 8-bit reading of a channel is the channel
// times 255, rounded to the nearest integer (halves away from zero) and masked
// with 0xFF, so every colour built from 8-bit values reads back unchanged.
class Color {
 public:
  // Transparent black.
  constexpr Color() = default;
  constexpr explicit Color(std::uint32_t argb)
      : a_(channelFrom8(argb >> 24)),
        r_(channelFrom8(argb >> 16)),
        g_(channelFrom8(argb >> 8)),
        b_(channelFrom8(argb)) {}

  // From 8-bit channels; each is masked with 0xFF first.
  static constexpr Color fromARGB(int a, int r, int g, int b) {
    return Color(
        channelFrom8(static_cast<std::uint32_t>(a)), channelFrom8(static_cast<std::uint32_t>(r)),
        channelFrom8(static_cast<std::uint32_t>(g)), channelFrom8(static_cast<std::uint32_t>(b)));
  }
  // From channels in 0..1; values outside are clamped.
  static Color fromChannels(double a, double r, double g, double b);

  float a() const { return a_; }
  float r() const { return r_; }
  float g() const { return g_; }
  float b() const { return b_; }

  int alpha8() const { return to8(a_); }
  int red8() const { return to8(r_); }
  int green8() const { return to8(g_); }
  int blue8() const { return to8(b_); }
  // The 8-bit channels packed as 0xAARRGGBB.
  std::uint32_t toARGB32() const;

  // The same colour with the 8-bit alpha `alpha` (masked with 0xFF).
  Color withAlpha(int alpha) const;
  // The same colour with alpha `opacity` (clamped into 0..1).
  Color withOpacity(double opacity) const;
  // The same colour with its alpha multiplied by `factor` (clamped into 0..1).
  Color scaleAlpha(double factor) const;

  // Channel by channel a * (1 - t) + b * t, clamped into 0..1; t = 0 gives `a`
  // and t = 1 gives `b` exactly.
  static Color lerp(Color a, Color b, double t);
  // As above, where an absent side fades: absent and `b` gives `b` with its
  // alpha scaled by t, `a` and absent gives `a` scaled by 1 - t, absent on both
  // sides gives absent.
  static std::optional<Color> lerp(const std::optional<Color>& a, const std::optional<Color>& b,
                                   double t);

  friend bool operator==(const Color&, const Color&) = default;

 private:
  constexpr Color(float a, float r, float g, float b) : a_(a), r_(r), g_(g), b_(b) {}
  static constexpr float channelFrom8(std::uint32_t v) {
    return static_cast<float>((v & 0xFFu) / 255.0);
  }
  static int to8(float channel);

  float a_ = 0;
  float r_ = 0;
  float g_ = 0;
  float b_ = 0;
};

// Prints "Color(0xAARRGGBB)", for logs and test failures.
std::ostream& operator<<(std::ostream& os, const Color& color);

// The named colours that themes use.
namespace Colors {
inline constexpr Color transparent{0x00000000u};
inline constexpr Color black{0xFF000000u};
inline constexpr Color black87{0xDD000000u};
inline constexpr Color white{0xFFFFFFFFu};
inline constexpr Color blue{0xFF2196F3u};
inline constexpr Color teal{0xFF009688u};
inline constexpr Color grey{0xFF9E9E9Eu};
}  // namespace Colors

}  // namespace toolkit
