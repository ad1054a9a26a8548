/*
 * Checks how a colour passes between its packed 32-bit form, eight-bit channels and float
 * channels, and how two colours blend. Blends strictly between two colours are read back as
 * eight-bit or packed values, so the expected numbers include rounding to the nearest of 255
 * steps. The tests share no state.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "toolkit/painting/color.h"

namespace {

using toolkit::Color;

TEST(ColorTest, EightBitChannelsReadBackUnchangedForEveryValue) {
  for (int v = 0; v < 256; ++v) {
    // The four formulas give the channels different values for nearly any v, so swapped channels
    // show up: v = 100 gives 100, 155, 188 and 50.
    const Color c = Color::fromARGB(v, 255 - v, (v * 7) % 256, v / 2);
    EXPECT_EQ(c.alpha8(), v);
    EXPECT_EQ(c.red8(), 255 - v);
    EXPECT_EQ(c.green8(), (v * 7) % 256);
    EXPECT_EQ(c.blue8(), v / 2);
  }
}

TEST(ColorTest, PackedFormSplitsIntoChannelsAndBack) {
  const struct {
    std::uint32_t argb;
    int a, r, g, b;
  } cases[] = {
      {0xFF005CB2, 255, 0x00, 0x5C, 0xB2},
      {0x80ED2E1C, 0x80, 0xED, 0x2E, 0x1C},
      {0x00000000, 0, 0, 0, 0},
      {0xDD000000, 0xDD, 0, 0, 0},
      {0x01FEFF7F, 1, 0xFE, 0xFF, 0x7F},
  };
  for (const auto& c : cases) {
    const Color color(c.argb);
    EXPECT_EQ(color.alpha8(), c.a) << std::hex << c.argb;
    EXPECT_EQ(color.red8(), c.r) << std::hex << c.argb;
    EXPECT_EQ(color.green8(), c.g) << std::hex << c.argb;
    EXPECT_EQ(color.blue8(), c.b) << std::hex << c.argb;
    EXPECT_EQ(color.toARGB32(), c.argb);
    EXPECT_FLOAT_EQ(color.r(), c.r / 255.0f);
  }
}

TEST(ColorTest, ChannelsFromEightBitValuesAreMaskedAndReadingRoundsHalfAwayFromZero) {
  // Just the low eight bits count: 0x1FF becomes 0xFF, 256 becomes 0, -1 becomes 0xFF and 0x180
  // becomes 0x80.
  EXPECT_EQ(Color::fromARGB(0x1FF, 256, -1, 0x180).toARGB32(), 0xFF00FF80u);
  // 0.5 * 255 = 127.5 reads as 128.
  EXPECT_EQ(Color::fromChannels(1, 0.5, 0, 0).red8(), 128);
  // Out-of-range channels are clamped when built from floats.
  EXPECT_EQ(Color::fromChannels(2, -1, 1.5, 0.2).toARGB32(),
            Color::fromChannels(1, 0, 1, 0.2).toARGB32());
}

TEST(ColorTest, AlphaVariantsKeepTheColourChannels) {
  const Color base(0xFF336699);
  EXPECT_EQ(base.withAlpha(25).toARGB32(), 0x19336699u);
  EXPECT_EQ(base.withAlpha(0x1FF).toARGB32(), 0xFF336699u);
  EXPECT_EQ(base.withOpacity(0.5).alpha8(), 128);
  EXPECT_EQ(base.withOpacity(3).alpha8(), 255);
  // Scaling multiplies the alpha already there, 128 * 0.5 = 64 = 0x40, where withOpacity replaces
  // it.
  EXPECT_EQ(Color(0x80336699).scaleAlpha(0.5).toARGB32(), 0x40336699u);
}

TEST(ColorTest, LerpBlendsChannelByChannelAndIsExactAtTheEnds) {
  const Color a(0x10204080);
  const Color b(0xF0E0C0A0);
  EXPECT_EQ(Color::lerp(a, b, 0), a);
  EXPECT_EQ(Color::lerp(a, b, 1), b);
  const Color mid = Color::lerp(a, b, 0.5);
  // Alpha blends like the other channels: (0x10 + 0xF0) / 2 = 0x80, and for blue (0x80 + 0xA0) / 2
  // = 0x90.
  EXPECT_EQ(mid.toARGB32(), 0x80808090u);
  // (0 + 255) / 2 = 127.5 reads as 128.
  EXPECT_EQ(Color::lerp(toolkit::Colors::black, toolkit::Colors::white, 0.5).toARGB32(),
            0xFF808080u);
  // Curves may overshoot; the channels stay inside 0..1.
  EXPECT_EQ(Color::lerp(toolkit::Colors::black, toolkit::Colors::white, 1.5),
            toolkit::Colors::white);
  EXPECT_EQ(Color::lerp(toolkit::Colors::black, toolkit::Colors::white, -0.5),
            toolkit::Colors::black);
}

TEST(ColorTest, LerpWithAnAbsentSideFadesThePresentOne) {
  const std::optional<Color> none;
  const std::optional<Color> red = Color(0xFFFF0000);
  EXPECT_EQ(Color::lerp(none, none, 0.3), std::nullopt);
  // Red stays at full strength while alpha moves: 0.25 * 255 = 63.75 reads as 64 = 0x40, and below
  // 0.75 * 255 = 191.25 reads as 191 = 0xBF.
  EXPECT_EQ(Color::lerp(none, red, 0.25)->toARGB32(), 0x40FF0000u);
  EXPECT_EQ(Color::lerp(red, none, 0.25)->toARGB32(), 0xBFFF0000u);
  EXPECT_EQ(Color::lerp(red, none, 1)->alpha8(), 0);
}

TEST(ColorTest, PrintsItsPackedForm) {
  std::ostringstream out;
  out << Color(0xFF005CB2);
  EXPECT_EQ(out.str(), "Color(0xFF005CB2)");
}

}  // namespace
