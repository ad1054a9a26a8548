#pragma once

#include "toolkit/painting/color.h"

namespace toolkit {

// A colour described by hue, chroma and tone, the perceptual model behind
// Material 3's tonal palettes: hue and chroma are those of the CAM16 colour
// appearance model (default viewing conditions: D65 white, adapting luminance
// of a mid-grey background, average surround), tone is CIE L* (0 black, 100
// white). Changing the tone of a colour keeps how colourful it looks, which is
// what makes the scheme roles of one palette sit well together.
//
// Immutable value; pure functions, any thread.
class Hct {
 public:
  // The hue, chroma and tone of an opaque colour (its alpha is ignored).
  static Hct fromColor(Color color);

  // The opaque sRGB colour with this hue, tone and chroma when the sRGB gamut
  // holds it; otherwise the most colourful colour of that hue and tone (on
  // the gamut's edge). Tone is clamped into 0..100; a non-positive chroma
  // gives the grey of that tone. A few microseconds; never fails.
  static Hct from(double hue, double chroma, double tone);

  // For a measured colour, its own values; for a solved one, the requested
  // hue and tone and the chroma actually reached (before 8-bit rounding).
  double hue() const { return hue_; }
  double chroma() const { return chroma_; }
  double tone() const { return tone_; }
  Color toColor() const { return color_; }

 private:
  Hct(double hue, double chroma, double tone, Color color)
      : hue_(hue), chroma_(chroma), tone_(tone), color_(color) {}

  double hue_;
  double chroma_;
  double tone_;
  Color color_;
};

// A range of tones of one hue and chroma, as a Material 3 palette: the key
// colours of a scheme are tones of five such palettes. Immutable value.
class TonalPalette {
 public:
  TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}

  // The colour of this palette at `tone` (0..100).
  Color tone(double tone) const { return Hct::from(hue_, chroma_, tone).toColor(); }

  double hue() const { return hue_; }
  double chroma() const { return chroma_; }

 private:
  double hue_;
  double chroma_;
};

// CIE L* of an opaque colour, 0..100.
double lstarOf(Color color);

}  // namespace toolkit
