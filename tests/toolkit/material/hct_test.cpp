/*
 * Checks the conversion between sRGB colours and hue, chroma and tone in both directions. Known
 * colours are measured first, then measured values are solved back to colours, and then requested
 * values are solved and the result measured again. The later tests rely on the measuring half
 * being right, so a failure in the first test should be looked at before the others. The last ones
 * cover requests that no sRGB colour can meet and the tones of a palette.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "toolkit/material/hct.h"

namespace {

using toolkit::Color;
using toolkit::Hct;

// Reference values of the published Material colour utilities for the sRGB
// primaries and the extremes.
TEST(ColorHctTest, MeasuresHueChromaAndToneOfKnownColours) {
  const struct {
    std::uint32_t argb;
    double hue, chroma, tone;
  } cases[] = {
      {0xFFFF0000, 27.408, 113.357, 53.241},
      {0xFF00FF00, 142.139, 108.410, 87.737},
      {0xFF0000FF, 282.788, 87.230, 32.302},
      {0xFFFFFFFF, 209.492, 2.869, 100.0},
  };
  for (const auto& c : cases) {
    const Hct hct = Hct::fromColor(Color(c.argb));
    EXPECT_NEAR(hct.hue(), c.hue, 0.01) << std::hex << c.argb;
    EXPECT_NEAR(hct.chroma(), c.chroma, 0.01) << std::hex << c.argb;
    EXPECT_NEAR(hct.tone(), c.tone, 0.01) << std::hex << c.argb;
  }
  // Black is kept out of the table because its hue means nothing at zero chroma, so only chroma
  // and tone are checked.
  const Hct black = Hct::fromColor(Color(0xFF000000));
  EXPECT_NEAR(black.chroma(), 0.0, 1e-9);
  EXPECT_NEAR(black.tone(), 0.0, 1e-9);
}

// Equality is exact here: the measured doubles have to lead back to the same eight-bit channels.
// The list holds gamut corners, ordinary colours and a grey, where hue hardly matters.
TEST(ColorHctTest, SolvingAMeasuredColourGivesTheSameColourBack) {
  for (std::uint32_t argb : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF6750A4u, 0xFF2196F3u,
                             0xFF005CB2u, 0xFFED2E1Cu, 0xFF7D5260u, 0xFF808080u}) {
    const Hct measured = Hct::fromColor(Color(argb));
    EXPECT_EQ(Hct::from(measured.hue(), measured.chroma(), measured.tone()).toColor().toARGB32(),
              argb)
        << std::hex << argb;
  }
}

TEST(ColorHctTest, SolvedColoursHaveTheRequestedToneAndHue) {
  for (double hue : {0.0, 25.0, 95.0, 160.0, 209.0, 282.0, 330.0}) {
    for (double tone : {10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0, 95.0}) {
      const Hct solved = Hct::from(hue, 16, tone);
      const Color color = solved.toColor();
      EXPECT_EQ(color.alpha8(), 255);
      const Hct measured = Hct::fromColor(color);
      EXPECT_NEAR(measured.tone(), tone, 0.5) << hue << " / " << tone;
      // Mid tones of every hue reach chroma 16 in sRGB; very light ones may
      // not, and then the colour has the chroma the solver reports.
      EXPECT_LE(solved.chroma(), 16);
      if (tone >= 30 && tone <= 70) {
        // An exact chroma means the solver did not reduce the request at these tones.
        EXPECT_NEAR(solved.chroma(), 16, 1e-9) << hue << " / " << tone;
      }
      EXPECT_NEAR(measured.chroma(), solved.chroma(), 1.5) << hue << " / " << tone;
      // Hue is an angle, so the difference is folded into -180 to 180 first. A request of 0
      // measured as 359 is an error of 1, not 359.
      const double hueError = std::abs(std::remainder(measured.hue() - hue, 360.0));
      // The margin is wide because at a chroma as low as 16 one step in a channel can turn the hue
      // noticeably.
      EXPECT_LT(hueError, 5.0) << hue << " / " << tone;
    }
  }
}

TEST(ColorHctTest, OutOfGamutChromaIsReducedKeepingHueAndTone) {
  // No sRGB colour has chroma 200; a dark yellow cannot even be very colourful.
  const Hct solved = Hct::from(100, 200, 30);
  EXPECT_LT(solved.chroma(), 200);
  const Hct measured = Hct::fromColor(solved.toColor());
  EXPECT_NEAR(measured.tone(), 30, 0.5);
  EXPECT_NEAR(measured.hue(), 100, 3);
  // The solved value reports the chroma actually reached, not the 200 asked for, so callers can
  // see the reduction.
  EXPECT_NEAR(measured.chroma(), solved.chroma(), 2);
}

TEST(ColorHctTest, ExtremeTonesAndZeroChromaGiveGreys) {
  // At tone 0 and from 100 up, hue and chroma have no effect: the results are black and white. A
  // tone of 150 is accepted and gives the same white as 100.
  EXPECT_EQ(Hct::from(30, 50, 0).toColor().toARGB32(), 0xFF000000u);
  EXPECT_EQ(Hct::from(30, 50, 100).toColor().toARGB32(), 0xFFFFFFFFu);
  EXPECT_EQ(Hct::from(30, 50, 150).toColor().toARGB32(), 0xFFFFFFFFu);
  const Color grey = Hct::from(30, 0, 50).toColor();
  EXPECT_EQ(grey.red8(), grey.green8());
  EXPECT_EQ(grey.green8(), grey.blue8());
  EXPECT_NEAR(toolkit::lstarOf(grey), 50, 0.5);
}

TEST(ColorHctTest, PaletteTonesGrowLighterWithTone) {
  const toolkit::TonalPalette palette(209, 48);
  // Starts below the lightness of black, so tone 0 passes the strict comparison too.
  double previous = -1;
  for (int tone = 0; tone <= 100; tone += 5) {
    const double lstar = toolkit::lstarOf(palette.tone(tone));
    EXPECT_GT(lstar, previous) << tone;
    previous = lstar;
  }
}

}  // namespace
