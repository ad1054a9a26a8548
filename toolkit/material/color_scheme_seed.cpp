// Scheme generation from a seed colour, kept apart from the role table.

#include <algorithm>
#include <utility>
#include <vector>

#include "toolkit/material/color_scheme.h"
#include "toolkit/material/hct.h"

namespace toolkit {
namespace {

// Material 3's tones for each role, light and dark.
struct AccentTones {
  // Tones run from 0 (black) to 100 (white). Each text tone lies far from the fill it is drawn on:
  // 100 over 40 in light, 20 over 80 in dark.
  double accent, onAccent, container, onContainer;
};
constexpr AccentTones kLightAccent = {40, 100, 90, 10};
constexpr AccentTones kDarkAccent = {80, 20, 30, 90};

// A palette that solves each tone once: several roles share a tone (a
// container and its fixed role, say), and solving is the whole cost.
class PaletteTones {
 public:
  // Stores the palette only; nothing is solved until a tone is first asked for.
  PaletteTones(double hue, double chroma) : palette_(hue, chroma) {}
  Color tone(double tone) {
    // Comparing doubles exactly works because callers pass constant tones, not computed ones. A
    // linear search is enough: the fullest palette, the neutral one in light, ends with eleven
    // distinct tones.
    for (const auto& [t, color] : solved_) {
      if (t == tone) return color;
    }
    const Color color = palette_.tone(tone);
    // Growing the vector can move the stored pairs, which is why the colour is returned by value
    // and not by reference.
    solved_.emplace_back(tone, color);
    return color;
  }

 private:
  TonalPalette palette_;
  std::vector<std::pair<double, Color>> solved_;
};

// The error roles come from one fixed palette whatever the seed; its tones
// are solved once per process (the palette lies outside the gamut at most
// tones, the slow case of the solver).
struct ErrorTones {
  // Both arrays follow the field order of AccentTones: accent, onAccent, container, onContainer.
  // fromSeed reads them by index, so a change of order must be made there too.
  Color light[4];
  Color dark[4];
};
const ErrorTones& errorTones() {
  // The static is filled on the first call, under the language's guard against concurrent
  // initialisation, and lives until exit, so references into it stay valid.
  static const ErrorTones tones = [] {
    const TonalPalette palette(25, 84);
    const auto four = [&](const AccentTones& t, Color(&out)[4]) {
      out[0] = palette.tone(t.accent);
      out[1] = palette.tone(t.onAccent);
      out[2] = palette.tone(t.container);
      out[3] = palette.tone(t.onContainer);
    };
    ErrorTones made;
    four(kLightAccent, made.light);
    four(kDarkAccent, made.dark);
    return made;
  }();
  return tones;
}

struct Accent {
  Color accent, onAccent, container, onContainer, fixed, fixedDim, onFixed, onFixedVariant;
};

// Repeated tones come from the palette's store. In light the eight roles need six solves (40, 100,
// 90, 10, 80, 30), since container and fixed share 90, and onContainer and onFixed share 10. The
// initialisers are positional and must keep the field order of Accent.
Accent accentRoles(PaletteTones& palette, const AccentTones& tones) {
  return {palette.tone(tones.accent),
          palette.tone(tones.onAccent),
          palette.tone(tones.container),
          palette.tone(tones.onContainer),
          palette.tone(90),
          palette.tone(80),
          palette.tone(10),
          palette.tone(30)};
}

}  // namespace

ColorScheme ColorScheme::fromSeed(Color seed, Brightness brightness) {
  const Hct key = Hct::fromColor(seed);
  const double hue = key.hue();
  // A seed of chroma 20 is raised to 48, while one of chroma 70 keeps 70.
  PaletteTones primaryPalette(hue, std::max(48.0, key.chroma()));
  PaletteTones secondaryPalette(hue, 16);
  PaletteTones tertiaryPalette(hue + 60, 24);
  PaletteTones neutral(hue, 4);
  PaletteTones neutralVariant(hue, 8);

  // A value other than light takes the dark tones throughout.
  const bool light = brightness == Brightness::light;
  const AccentTones& tones = light ? kLightAccent : kDarkAccent;
  const Accent p = accentRoles(primaryPalette, tones);
  const Accent s = accentRoles(secondaryPalette, tones);
  const Accent t = accentRoles(tertiaryPalette, tones);

  ColorScheme scheme;
  scheme.brightness = brightness;
  scheme.primary = p.accent;
  scheme.onPrimary = p.onAccent;
  scheme.primaryContainer = p.container;
  scheme.onPrimaryContainer = p.onContainer;
  scheme.primaryFixed = p.fixed;
  scheme.primaryFixedDim = p.fixedDim;
  scheme.onPrimaryFixed = p.onFixed;
  scheme.onPrimaryFixedVariant = p.onFixedVariant;
  scheme.secondary = s.accent;
  scheme.onSecondary = s.onAccent;
  scheme.secondaryContainer = s.container;
  scheme.onSecondaryContainer = s.onContainer;
  scheme.secondaryFixed = s.fixed;
  scheme.secondaryFixedDim = s.fixedDim;
  scheme.onSecondaryFixed = s.onFixed;
  scheme.onSecondaryFixedVariant = s.onFixedVariant;
  scheme.tertiary = t.accent;
  scheme.onTertiary = t.onAccent;
  scheme.tertiaryContainer = t.container;
  scheme.onTertiaryContainer = t.onContainer;
  scheme.tertiaryFixed = t.fixed;
  scheme.tertiaryFixedDim = t.fixedDim;
  scheme.onTertiaryFixed = t.onFixed;
  scheme.onTertiaryFixedVariant = t.onFixedVariant;
  const Color(&error)[4] = light ? errorTones().light : errorTones().dark;
  scheme.error = error[0];
  scheme.onError = error[1];
  scheme.errorContainer = error[2];
  scheme.onErrorContainer = error[3];

  // The container steps run in opposite directions: from lowest to highest they darken from 100 to
  // 90 in light and lighten from 4 to 22 in dark.
  scheme.surface = neutral.tone(light ? 98 : 6);
  scheme.onSurface = neutral.tone(light ? 10 : 90);
  scheme.surfaceDim = neutral.tone(light ? 87 : 6);
  scheme.surfaceBright = neutral.tone(light ? 98 : 24);
  scheme.surfaceContainerLowest = neutral.tone(light ? 100 : 4);
  scheme.surfaceContainerLow = neutral.tone(light ? 96 : 10);
  scheme.surfaceContainer = neutral.tone(light ? 94 : 12);
  scheme.surfaceContainerHigh = neutral.tone(light ? 92 : 17);
  scheme.surfaceContainerHighest = neutral.tone(light ? 90 : 22);
  scheme.onSurfaceVariant = neutralVariant.tone(light ? 30 : 80);
  scheme.outline = neutralVariant.tone(light ? 50 : 60);
  scheme.outlineVariant = neutralVariant.tone(light ? 80 : 30);
  scheme.shadow = neutral.tone(0);
  scheme.scrim = neutral.tone(0);
  scheme.inverseSurface = neutral.tone(light ? 20 : 90);
  scheme.onInverseSurface = neutral.tone(light ? 95 : 20);
  // This is the accent tone of the opposite brightness. In light, tone 80 is already solved for
  // primaryFixedDim; in dark, 40 is solved here.
  scheme.inversePrimary = primaryPalette.tone(light ? 80 : 40);
  // Copied from the finished role, so it has to come after primary is assigned.
  scheme.surfaceTint = scheme.primary;
  return scheme;
}

}  // namespace toolkit
