#pragma once

#include <QString>
#include <cstddef>
#include <functional>

// The colours library of the theming kit: two colour records, HSL and RGB,
// the conversions between them and two lightness adjustments. The base theme
// builder derives shades with these; the badge of the application bar picks
// its colours with them. Pure functions over values; any thread.

// A colour as hue (degrees; RGB2HSL gives [0, 360)), saturation and lightness
// (0..1) and an 8-bit alpha. Value record: equality and hashing cover all four
// fields.
struct HSL {
  double hue = 0;
  double saturation = 0;
  double lightness = 0;
  int alpha = 255;

  // Hue, then saturation, lightness and alpha; the first field that differs
  // decides. Floats order numerically, -0.0 before 0.0 and NaN after every
  // number. Negative, zero or positive.
  int compareTo(const HSL& other) const;
  // "<hue>, <saturation>, <lightness>": each the shortest plain decimal that
  // reads back as the same double, never with an exponent (100000.0, 0.0001),
  // whole numbers with ".0". Alpha is not printed.
  QString toValues() const;
  // "HSL(" + toValues() + ")", e.g. HSL(0.0, 1.0, 0.5).
  QString toString() const;

  friend bool operator==(const HSL&, const HSL&) = default;
};

// A colour as 8-bit red, green, blue and alpha. Value record: equality and
// hashing cover all four fields.
struct RGB {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 255;

  // Red, then green, blue and alpha; negative, zero or positive.
  int compareTo(const RGB& other) const;
  // "<red>, <green>, <blue>" in plain decimal. Alpha is not printed.
  QString toValues() const;
  // "RGB(" + toValues() + ")", e.g. RGB(255, 0, 0).
  QString toString() const;

  // The grey of equal perceived brightness: trunc(0.299 red + 0.587 green +
  // 0.114 blue), summed in that order in double precision, in all three
  // channels; the alpha stays.
  RGB monochrome() const;
  // Opaque white when the grey of monochrome() is 160 or less, else opaque
  // black: the better of the two for text over this colour.
  RGB mostContrastingBlackOrWhite() const;

  friend bool operator==(const RGB&, const RGB&) = default;
};

// The HSL form of `rgb`; a grey has hue 0 and saturation 0. Alpha is 255, the
// input's is not carried over.
HSL RGB2HSL(const RGB& rgb);

// The RGB form of `hsl`, channels rounded half away from zero. Saturation and
// lightness are clamped into 0..1, the hue wraps around 360 (a hue of -30 is
// 330). Alpha is 255, the input's is not carried over.
RGB HSL2RGB(const HSL& hsl);

// `n` on a 0..`max` scale as a fraction of `max`: clamped into [0, max]
// unless max is 360 (a hue, which wraps instead); within 0.000001 of `max` it
// is 1.0, otherwise the non-negative remainder of n / max, divided by max.
double bound01(double n, double max);

// One channel of HSL2RGB for the hue offset `t` between the two lightness
// bounds `p` and `q`; `t` is wrapped into 0..1 first.
double channel(double p, double q, double t);

// `rgb` with its HSL lightness lowered (darken) or raised (lighten) by
// amount / 255 and clamped into 0..1; hue and saturation stay, alpha is 255.
RGB darken(const RGB& rgb, int amount);
RGB lighten(const RGB& rgb, int amount);

template <>
struct std::hash<HSL> {
  std::size_t operator()(const HSL& hsl) const noexcept;
};
template <>
struct std::hash<RGB> {
  std::size_t operator()(const RGB& rgb) const noexcept;
};
