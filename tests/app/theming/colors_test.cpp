/*
 * Checks the colour arithmetic that the themes are built on, mostly with tables of inputs and
 * expected results. The first tests cover the RGB and HSL records: conversion both ways, the
 * helpers behind it, grey and contrast selection, ordering, text forms and hashing. The last ones
 * cover the wrappers for toolkit colours, which use a different scale for amounts and treat alpha
 * differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "app/theming/color_extension.h"
#include "app/theming/colors.h"
#include "tests/support/qt_printers.h"

// Readable failure messages; found by argument-dependent lookup, so they sit
// beside the records' own namespace.
void PrintTo(const RGB& rgb, std::ostream* os) {
  *os << rgb.toString().toStdString() << " alpha " << rgb.alpha;
}
// Alpha is printed separately because toString leaves it out, though it takes part in equality;
// two records differing in alpha alone would otherwise look the same in a failure.
void PrintTo(const HSL& hsl, std::ostream* os) {
  *os << hsl.toString().toStdString() << " alpha " << hsl.alpha;
}

namespace {

using toolkit::Color;

TEST(HslTest, RgbToHslFollowsTheStandardFormulas) {
  // For 0, 128, 255 the largest channel is blue, so the hue is 60 times (4 + (0 - 128) / 255),
  // about 209.88. Doubles are compared exactly, hence the long literals.
  const struct {
    RGB rgb;
    HSL hsl;
  } cases[] = {
      {{255, 0, 0, 255}, {0.0, 1.0, 0.5, 255}},
      {{0, 128, 255, 255}, {209.8823529411765, 1.0, 0.5, 255}},
      {{0, 0, 0, 255}, {0.0, 0.0, 0.0, 255}},
      {{255, 255, 255, 255}, {0.0, 0.0, 1.0, 255}},
      {{128, 128, 128, 7}, {0.0, 0.0, 128 / 255.0, 255}},
      // The input's alpha never reaches the result.
      {{0, 255, 0, 0}, {120.0, 1.0, 0.5, 255}},
      {{255, 0, 255, 255}, {300.0, 1.0, 0.5, 255}},
  };
  for (const auto& c : cases) EXPECT_EQ(RGB2HSL(c.rgb), c.hsl) << c.rgb.toString().toStdString();
}

TEST(HslTest, HslToRgbRoundTripsAndNormalisesItsInput) {
  // Hue -30 wraps to 330. With saturation 0.8 and lightness 0.4 the channel limits are 0.72 and
  // 0.08, giving red 184 and green 20, and blue lies halfway at 0.4, which is 102. The given alpha
  // is ignored and the result is opaque.
  const struct {
    HSL hsl;
    RGB rgb;
  } cases[] = {
      {{0.0, 1.0, 0.5, 255}, {255, 0, 0, 255}},
      {{209.8823529411765, 1.0, 0.5, 255}, {0, 128, 255, 255}},
      // Hue 360 is hue 0; a negative hue wraps.
      {{360.0, 1.0, 0.5, 255}, {255, 0, 0, 255}},
      {{360.0, 0.4, 0.3, 255}, {107, 46, 46, 255}},
      {{0.0, 0.4, 0.3, 255}, {107, 46, 46, 255}},
      {{-30.0, 0.8, 0.4, 255}, {184, 20, 102, 255}},
      {{330.0, 0.8, 0.4, 255}, {184, 20, 102, 255}},
      // Saturation and lightness are clamped into 0..1.
      {{120.0, 1.5, 0.5, 255}, {0, 255, 0, 255}},
      {{120.0, 0.5, -0.2, 255}, {0, 0, 0, 255}},
      {{120.0, 0.5, 1.7, 255}, {255, 255, 255, 255}},
      // No saturation: a grey.
      {{120.0, -1.0, 0.3, 255}, {77, 77, 77, 255}},
      {{120.0, 0.0, 0.3, 9}, {77, 77, 77, 255}},
  };
  for (const auto& c : cases) EXPECT_EQ(HSL2RGB(c.hsl), c.rgb) << c.hsl.toString().toStdString();
}

TEST(HslTest, GreysKeepEqualChannelsThroughBothConversions) {
  // Steps of 17 give 16 greys and hit both ends, 0 and 255.
  for (int v = 0; v < 256; v += 17) {
    const HSL hsl = RGB2HSL({v, v, v, 255});
    EXPECT_EQ(hsl.hue, 0.0);
    EXPECT_EQ(hsl.saturation, 0.0);
    EXPECT_EQ(HSL2RGB(hsl), (RGB{v, v, v, 255}));
  }
}

TEST(ColorsLibraryTest, Bound01ScalesClampsAndWrapsHues) {
  // With a maximum of 100 the value is clamped, so 150 gives 1. With 360 it wraps: -30 becomes
  // 330/360 and 720.5 becomes 0.5/360. A full 360, or a value within rounding distance of it,
  // gives 1 and not 0.
  const struct {
    double n, max, expected;
  } cases[] = {
      {50, 100, 0.5},  {150, 100, 1.0},         {-5, 100, 0.0},          {100, 100, 1.0},
      {360, 360, 1.0}, {-30, 360, 330 / 360.0}, {720.5, 360, 0.5 / 360}, {359.9999995, 360, 1.0},
      {180, 360, 0.5}, {0, 360, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(bound01(c.n, c.max), c.expected) << c.n << " / " << c.max;
}

TEST(ColorsLibraryTest, ChannelPicksTheSegmentOfTheHue) {
  const double p = 0.2;
  const double q = 0.8;
  // The value rises from p to q over the first sixth, stays at q up to one half, falls back until
  // two thirds and then stays at p. So 0.1 gives 0.56 and 0.6 gives 0.44. Inputs outside 0..1 are
  // shifted by one turn: -0.7 and 1.3 both act as 0.3.
  const struct {
    double t, expected;
  } cases[] = {
      {0.0, 0.2}, {0.1, 0.2 + 0.6 * 6 * 0.1},
      {0.3, 0.8}, {0.6, 0.2 + 0.6 * (2.0 / 3 - 0.6) * 6},
      {0.9, 0.2}, {-0.7, 0.8},
      {1.3, 0.8},
  };
  for (const auto& c : cases) EXPECT_NEAR(channel(p, q, c.t), c.expected, 1e-12) << c.t;
}

TEST(ColorsLibraryTest, DarkenAndLightenClampTheLightness) {
  EXPECT_EQ(darken({0, 0, 0, 255}, 100), (RGB{0, 0, 0, 255}));
  EXPECT_EQ(lighten({255, 255, 255, 255}, 100), (RGB{255, 255, 255, 255}));
  // The input's alpha of 40 is lost, because these functions go through HSL and return an opaque
  // colour.
  EXPECT_EQ(darken({255, 0, 0, 40}, 255), (RGB{0, 0, 0, 255}));
  EXPECT_EQ(lighten({255, 0, 0, 40}, 255), (RGB{255, 255, 255, 255}));
  // 29/255 off the lightness of pure red.
  EXPECT_EQ(darken({255, 0, 0, 255}, 29), (RGB{197, 0, 0, 255}));
}

TEST(RgbTest, MonochromeTruncatesTheWeightedSum) {
  // The fraction is cut off, not rounded: the sum for 1, 1, 1 falls just short of 1 and gives 0,
  // and 128 gives 127. For 0, 92, 178 it is about 74.3, giving 74.
  const struct {
    RGB rgb;
    int grey;
  } cases[] = {
      {{128, 128, 128, 255}, 127}, {{1, 1, 1, 255}, 0},         {{255, 255, 255, 255}, 255},
      {{0, 92, 178, 255}, 74},     {{156, 156, 156, 255}, 155}, {{255, 0, 0, 255}, 76},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rgb.monochrome(), (RGB{c.grey, c.grey, c.grey, c.rgb.alpha}))
        << c.rgb.toString().toStdString();
  }
  EXPECT_EQ((RGB{10, 20, 30, 77}).monochrome().alpha, 77);
}

TEST(RgbTest, BlackOrWhiteSwitchesAboveGrey160) {
  EXPECT_EQ((RGB{160, 160, 160, 255}).mostContrastingBlackOrWhite(), (RGB{255, 255, 255, 255}));
  EXPECT_EQ((RGB{161, 161, 161, 255}).mostContrastingBlackOrWhite(), (RGB{0, 0, 0, 255}));
  // 162 greys to 161.
  EXPECT_EQ((RGB{162, 162, 162, 0}).mostContrastingBlackOrWhite(), (RGB{0, 0, 0, 255}));
  // The answer is opaque whatever alpha the input has.
  EXPECT_EQ((RGB{0, 92, 178, 10}).mostContrastingBlackOrWhite(), (RGB{255, 255, 255, 255}));
}

TEST(RgbTest, CompareToOrdersFieldByField) {
  // Red decides first, then green, blue and alpha. In the fourth row blue 6 beats 5 although its
  // alpha is lower.
  const struct {
    RGB a, b;
    int sign;
  } cases[] = {
      {{1, 0, 0, 0}, {0, 255, 255, 255}, 1}, {{0, 1, 0, 0}, {0, 2, 0, 0}, -1},
      {{5, 5, 5, 5}, {5, 5, 5, 5}, 0},       {{5, 5, 6, 0}, {5, 5, 5, 255}, 1},
      {{5, 5, 5, 1}, {5, 5, 5, 2}, -1},
  };
  for (const auto& c : cases) {
    const int result = c.a.compareTo(c.b);
    // The size of the result is not part of the contract, so it is reduced to -1, 0 or 1 before
    // comparing.
    EXPECT_EQ((result > 0) - (result < 0), c.sign)
        << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
  }
}

TEST(HslTest, CompareToOrdersNegativeZeroFirstAndNaNLast) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The order is total: NaN equals itself and sorts after infinity, where a plain less-than would
  // leave it unordered. Negative zero sorts before zero although the two records compare equal
  // with ==.
  const struct {
    HSL a, b;
    int sign;
  } cases[] = {
      {{-0.0, 0, 0, 255}, {0.0, 0, 0, 255}, -1},     {{0.0, 0, 0, 255}, {-0.0, 0, 0, 255}, 1},
      {{nan, 0, 0, 255}, {inf, 0, 0, 255}, 1},       {{1e300, 0, 0, 255}, {nan, 0, 0, 255}, -1},
      {{nan, 0, 0, 255}, {nan, 0, 0, 255}, 0},       {{10, 0.5, 0.5, 255}, {10, 0.5, 0.6, 0}, -1},
      {{10, 0.7, 0.1, 255}, {10, 0.5, 0.9, 255}, 1}, {{10, 0.5, 0.5, 200}, {10, 0.5, 0.5, 100}, 1},
      {{10, 0.5, 0.5, 200}, {10, 0.5, 0.5, 200}, 0},
  };
  for (const auto& c : cases) {
    const int result = c.a.compareTo(c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign)
        << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
  }
}

TEST(HslTest, TextFormsUseShortestRoundTripPlainDecimals) {
  EXPECT_EQ((HSL{0.0, 1.0, 0.5, 255}).toString(), QStringLiteral("HSL(0.0, 1.0, 0.5)"));
  EXPECT_EQ((HSL{209.8823529411765, 1.0, 0.5, 3}).toValues(),
            QStringLiteral("209.8823529411765, 1.0, 0.5"));
  EXPECT_EQ((HSL{0.1, 1.0 / 3, 250.0, 255}).toValues(),
            QStringLiteral("0.1, 0.3333333333333333, 250.0"));
  // A tiny value is written out in full, and the sign of negative zero is kept.
  EXPECT_EQ((HSL{-0.0, 1e-7, 0.5, 255}).toValues().toStdString(), "-0.0, 0.0000001, 0.5");
  // Large whole numbers and small fractions stay in plain decimal.
  const struct {
    double value;
    const char* text;
  } plain[] = {
      {100000.0, "100000.0"},   {1e21, "1000000000000000000000.0"},
      {-250000.0, "-250000.0"}, {0.0001, "0.0001"},
      {1.5e-5, "0.000015"},     {123456.789, "123456.789"},
  };
  for (const auto& c : plain) {
    EXPECT_EQ((HSL{c.value, 0.0, 1.0, 255}).toValues().toStdString(),
              std::string(c.text) + ", 0.0, 1.0");
  }
  // The extremes of double still read back exactly.
  for (double extreme :
       {std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
    const QString text =
        (HSL{extreme, 0.0, 0.0, 255}).toValues().split(QStringLiteral(", ")).first();
    // Even the largest and smallest doubles must be written without an exponent and still parse
    // back to the same value.
    EXPECT_FALSE(text.contains(QLatin1Char('e'))) << text.toStdString();
    EXPECT_EQ(text.toDouble(), extreme) << text.toStdString();
  }
  // The printed hue reads back as the very same double.
  const HSL converted = RGB2HSL({0, 128, 255, 255});
  EXPECT_EQ(converted.toValues().split(QStringLiteral(", ")).first().toDouble(), converted.hue);
  EXPECT_EQ((RGB{255, 0, 0, 9}).toString(), QStringLiteral("RGB(255, 0, 0)"));
  EXPECT_EQ((RGB{1, 22, 133, 255}).toValues(), QStringLiteral("1, 22, 133"));
}

TEST(RgbTest, EqualRecordsHashAlike) {
  // Alpha counts towards equality, so the third record stays separate and the set holds two.
  std::unordered_set<RGB> rgbs{{1, 2, 3, 255}, {1, 2, 3, 255}, {1, 2, 3, 254}};
  EXPECT_EQ(rgbs.size(), 2u);
  EXPECT_NE((RGB{1, 2, 3, 255}), (RGB{1, 2, 3, 254}));
  std::unordered_set<HSL> hsls{{0.0, 0.5, 0.5, 255}, {-0.0, 0.5, 0.5, 255}, {0.0, 0.5, 0.5, 1}};
  // -0.0 equals 0.0, so the two records are one value.
  EXPECT_EQ(hsls.size(), 2u);
  // Equal records must hash alike, or an unordered set could keep both zeros as separate entries.
  EXPECT_EQ(std::hash<HSL>{}({0.0, 0.5, 0.5, 255}), std::hash<HSL>{}({-0.0, 0.5, 0.5, 255}));
}

TEST(ColorExtensionTest, DarkenAndLightenTakeAmountsOnThe255Scale) {
  // An amount on the 255 scale acts as its share of 100: 75 becomes 29, 100 becomes 39 and 200
  // becomes 78, each then taken as 255ths of lightness. So CF, which is 207, darkened by 200 gives
  // 129, or 81, and 4A lightened by 75 gives 74 + 29 = 103, or 67.
  const struct {
    std::uint32_t color;
    bool darker;
    int amount;
    std::uint32_t expected;
  } cases[] = {
      {0xFFFF0000, true, 75, 0xFFC50000},
      {0xFFFF0000, false, 75, 0xFFFF3A3A},
      {0xFFCFCFCF, true, 200, 0xFF818181},
      {0xFFF7F7F7, true, 200, 0xFFA9A9A9},
      {0xFFF0F0F0, true, 100, 0xFFC9C9C9},
      {0xFFFFFFFF, true, 200, 0xFFB1B1B1},
      {0xFFFFFFFF, true, 100, 0xFFD8D8D8},
      {0xFF005CB2, true, 75, 0xFF003E78},
      {0xFF005CB2, false, 75, 0xFF007AEC},
      {0xFF4A4A4A, true, 75, 0xFF2D2D2D},
      {0xFF4A4A4A, false, 75, 0xFF676767},
      // The alpha stays.
      {0x80FF0000, true, 75, 0x80C50000},
      {0x00FFFFFF, false, 10, 0x00FFFFFF},
  };
  for (const auto& c : cases) {
    const Color input(c.color);
    const Color result = c.darker ? ColorExtension::darken(input, c.amount)
                                  : ColorExtension::lighten(input, c.amount);
    EXPECT_EQ(result.toARGB32(), c.expected)
        << std::hex << c.color << (c.darker ? " darken " : " lighten ") << std::dec << c.amount;
  }
}

TEST(ColorExtensionTest, GreysAndContrastColoursFromToolkitColours) {
  // Greying keeps the alpha of 80, while the contrast colours below come back opaque for an alpha
  // of 10.
  EXPECT_EQ(ColorExtension::monochrome(Color(0x80808080)).toARGB32(), 0x807F7F7Fu);
  EXPECT_EQ(ColorExtension::monochrome(Color(0xFF005CB2)).toARGB32(), 0xFF4A4A4Au);
  EXPECT_EQ(ColorExtension::mostContrastingBlackOrWhite(Color(0x10A0A0A0)).toARGB32(), 0xFFFFFFFFu);
  EXPECT_EQ(ColorExtension::mostContrastingBlackOrWhite(Color(0x10A1A1A1)).toARGB32(), 0xFF000000u);
  EXPECT_EQ(ColorExtension::toRGB(Color(0x12345678)), (RGB{0x34, 0x56, 0x78, 0x12}));
  // Out-of-range channels keep their low eight bits and are not clamped: 256 becomes 0, -1 and 1FF
  // become FF, and alpha 180 becomes 80.
  EXPECT_EQ(RgbExtension::toColor({256, -1, 0x1FF, 0x180}).toARGB32(), 0x8000FFFFu);
  EXPECT_EQ(RgbExtension::toColor({0x34, 0x56, 0x78, 0x12}).toARGB32(), 0x12345678u);
}

TEST(ColorExtensionTest, FromTextHashesUtf16CodeUnits) {
  // The short rows fit a hash that multiplies by 31 and adds each code unit. For "ZR" that is 90 *
  // 31 + 82 = 2872, or 0B38 in hex. Green takes the lowest byte, 56, blue the one above it, 11,
  // and red the third, 0.
  const struct {
    const char* text;
    int red, green, blue;
  } cases[] = {
      {"abc", 1, 98, 120},
      {"", 0, 0, 0},
      {"ZR", 0, 56, 11},
      {"ZR - background remover", 227, 201, 197},
      // Long enough for the hash to wrap around 64 bits many times.
      {"The quick brown fox jumps over the lazy dog", 83, 173, 34},
      // A character outside the basic plane counts as its two code units.
      {"é😀", 30, 12, 120},
  };
  for (const auto& c : cases) {
    const Color color = ColorExtension::fromText(QString::fromUtf8(c.text));
    EXPECT_EQ(color.toARGB32(), Color::fromARGB(255, c.red, c.green, c.blue).toARGB32()) << c.text;
  }
  // Equal text must give an equal colour, with nothing random in the hash.
  EXPECT_EQ(ColorExtension::fromText(QStringLiteral("same")),
            ColorExtension::fromText(QStringLiteral("same")));
}

}  // namespace
