#pragma once

#include <iosfwd>
#include <span>

#include "toolkit/material/brightness.h"
#include "toolkit/painting/color.h"

namespace toolkit {

// The colour roles of a Material 3 scheme. Controls take every colour from a
// role rather than from a fixed value: the "on" roles are for text and icons
// drawn over the role of the same name, the containers are quieter fills of
// their accent, the fixed roles keep their value in both brightnesses.
// Plain value; copy it and assign roles to make a variant.
struct ColorScheme {
  Brightness brightness = Brightness::light;

  Color primary;
  Color onPrimary;
  Color primaryContainer;
  Color onPrimaryContainer;
  Color primaryFixed;
  Color primaryFixedDim;
  Color onPrimaryFixed;
  Color onPrimaryFixedVariant;

  Color secondary;
  Color onSecondary;
  Color secondaryContainer;
  Color onSecondaryContainer;
  Color secondaryFixed;
  Color secondaryFixedDim;
  Color onSecondaryFixed;
  Color onSecondaryFixedVariant;

  Color tertiary;
  Color onTertiary;
  Color tertiaryContainer;
  Color onTertiaryContainer;
  Color tertiaryFixed;
  Color tertiaryFixedDim;
  Color onTertiaryFixed;
  Color onTertiaryFixedVariant;

  Color error;
  Color onError;
  Color errorContainer;
  Color onErrorContainer;

  Color surface;
  Color onSurface;
  Color surfaceDim;
  Color surfaceBright;
  Color surfaceContainerLowest;
  Color surfaceContainerLow;
  Color surfaceContainer;
  Color surfaceContainerHigh;
  Color surfaceContainerHighest;
  Color onSurfaceVariant;

  Color outline;
  Color outlineVariant;
  Color shadow;
  Color scrim;
  Color inverseSurface;
  Color onInverseSurface;
  Color inversePrimary;
  Color surfaceTint;

  // The published Material 3 baseline schemes (the purple baseline).
  static ColorScheme light();
  static ColorScheme dark();

  // A scheme generated from one seed colour: five tonal palettes in the HCT
  // model (see hct.h) take the seed's hue, and the primary palette its chroma
  // (at least 48, so that a dull seed still gives a clear accent); secondary
  // is the seed hue at chroma 16, tertiary the hue turned by 60 degrees at
  // chroma 24, the neutrals chroma 4 and 8, error a fixed red. Each role is
  // the palette's colour at the role's Material 3 tone for `brightness`
  // (primary 40 in light and 80 in dark, and so on). The seed's alpha is
  // ignored. Costs a fraction of a millisecond; make a scheme once, not per
  // frame.
  static ColorScheme fromSeed(Color seed, Brightness brightness);

  // Role by role with Color::lerp; the brightness switches at t = 0.5.
  static ColorScheme lerp(const ColorScheme& a, const ColorScheme& b, double t);

  // Every colour role, for code that treats them alike (blending, listing).
  static std::span<Color ColorScheme::*const> roles();

  friend bool operator==(const ColorScheme&, const ColorScheme&) = default;
};

std::ostream& operator<<(std::ostream& os, const ColorScheme& scheme);

}  // namespace toolkit
