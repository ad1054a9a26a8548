/*
 * Converts colour channels between floats and 8-bit numbers, and derives colours from others by
 * changing alpha or mixing channels. Mixing is done in double and narrowed to float only after
 * clamping into 0..1.
 */
#include "toolkit/painting/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace toolkit {
namespace {

float clamp01(double v) {
  return static_cast<float>(std::clamp(v, 0.0, 1.0));
}

double mix(float a, float b, double t) {
  return a * (1.0 - t) + b * t;
}

}  // namespace

Color Color::fromChannels(double a, double r, double g, double b) {
  return Color(clamp01(a), clamp01(r), clamp01(g), clamp01(b));
}

int Color::to8(float channel) {
  // std::lround rounds halves away from zero; the mask keeps 8 bits as the
  // packed form does.
  return static_cast<int>(std::lround(static_cast<double>(channel) * 255.0) & 0xFF);
}

std::uint32_t Color::toARGB32() const {
  // to8 has masked each channel to 8 bits, so the shifted parts cannot overlap.
  return static_cast<std::uint32_t>(alpha8()) << 24 | static_cast<std::uint32_t>(red8()) << 16 |
         static_cast<std::uint32_t>(green8()) << 8 | static_cast<std::uint32_t>(blue8());
}

Color Color::withAlpha(int alpha) const {
  // Only the low eight bits count, so 256 gives alpha 0, not full.
  return Color(channelFrom8(static_cast<std::uint32_t>(alpha)), r_, g_, b_);
}

Color Color::withOpacity(double opacity) const {
  return Color(clamp01(opacity), r_, g_, b_);
}

Color Color::scaleAlpha(double factor) const {
  return Color(clamp01(a_ * factor), r_, g_, b_);
}

Color Color::lerp(Color a, Color b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return Color(clamp01(mix(a.a_, b.a_, t)), clamp01(mix(a.r_, b.r_, t)),
               clamp01(mix(a.g_, b.g_, t)), clamp01(mix(a.b_, b.b_, t)));
}

std::optional<Color> Color::lerp(const std::optional<Color>& a, const std::optional<Color>& b,
                                 double t) {
  if (a && b) return lerp(*a, *b, t);
  // Only the alpha fades, so red stays red; mixing with transparent black would darken it. Alpha
  // 0.8 at t = 0.25 gives 0.2.
  if (b) return b->scaleAlpha(t);
  if (a) return a->scaleAlpha(1.0 - t);
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, const Color& color) {
  // The text takes 17 characters and a terminating null, which fits in 24.
  char text[24];
  std::snprintf(text, sizeof text, "Color(0x%08X)", static_cast<unsigned>(color.toARGB32()));
  return os << text;
}

}  // namespace toolkit
