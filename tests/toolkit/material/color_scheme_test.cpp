/*
 * Checks the colour schemes from two sides: the fixed baseline pair, and schemes generated from a
 * seed colour. Generated colours are compared with the baseline, with a table of recorded values
 * and with pinned constants, then judged by measured tone, hue and contrast, so both an exact
 * change and a loss of legibility show. Roles are reached through pointers to members of
 * ColorScheme, which lets one table or loop read the same role from several schemes. The helpers
 * at the top measure colours for the tests below them and keep no state.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "toolkit/material/color_scheme.h"
#include "toolkit/material/hct.h"

namespace {

using toolkit::Brightness;
using toolkit::Color;
using toolkit::ColorScheme;

// The largest difference in any one of red, green and blue, so a tolerance bounds each channel
// separately instead of their sum. 0xFF6750A4 against 0xFF6852A3 differs by 1, 2 and 1 and gives
// 2. Alpha is not compared.
int channelDistance(Color a, Color b) {
  return std::max({std::abs(a.red8() - b.red8()), std::abs(a.green8() - b.green8()),
                   std::abs(a.blue8() - b.blue8())});
}

// WCAG relative luminance and contrast ratio, from their definition.
double luminance(Color c) {
  // Undoes the sRGB transfer curve for one channel: a straight line near black, a power curve
  // above it. Channel 128 gives s of about 0.502 and a linear value of about 0.216, well below
  // half. The weights below may only be applied to such linear values.
  auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.red8()) + 0.7152 * lin(c.green8()) + 0.0722 * lin(c.blue8());
}
double contrastRatio(Color a, Color b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ColorSchemeTest, BaselineSchemesHaveTheirBrightnessAndKeyColours) {
  const ColorScheme light = ColorScheme::light();
  const ColorScheme dark = ColorScheme::dark();
  EXPECT_EQ(light.brightness, Brightness::light);
  EXPECT_EQ(dark.brightness, Brightness::dark);
  EXPECT_EQ(light.primary.toARGB32(), 0xFF6750A4u);
  EXPECT_EQ(dark.primary.toARGB32(), 0xFFD0BCFFu);
  // The inverse primary of one brightness is the primary of the other, so changing either constant
  // means changing its partner in the opposite scheme.
  EXPECT_EQ(light.inversePrimary, dark.primary);
  EXPECT_EQ(dark.inversePrimary, light.primary);
  // roles() yields pointers to members, so this also covers a role added to that list later. Every
  // baseline role has to be opaque.
  for (Color ColorScheme::*role : ColorScheme::roles()) EXPECT_EQ((light.*role).alpha8(), 255);
}

// The baseline's accent roles were generated from the seed 0xFF6750A4 with
// the same palettes and tones, so generating from that seed must land on them
// (within the rounding of an independent solver). Its error roles are hand
// picked, not generated, and are left out.
TEST(ColorSchemeTest, GeneratingFromTheBaselineSeedReproducesThePublishedAccents) {
  const Color seed(0xFF6750A4);
  // The baseline's own brightness is passed on to fromSeed, so light is compared with light and
  // dark with dark from the same seed.
  for (const ColorScheme& baseline : {ColorScheme::light(), ColorScheme::dark()}) {
    const ColorScheme generated = ColorScheme::fromSeed(seed, baseline.brightness);
    EXPECT_EQ(generated.brightness, baseline.brightness);
    // The names are there only for the failure message, as a pointer to member cannot be printed
    // usefully. Each has to be kept in step with the pointer beside it.
    const std::pair<const char*, Color ColorScheme::*> roles[] = {
        {"primary", &ColorScheme::primary},
        {"onPrimary", &ColorScheme::onPrimary},
        {"primaryContainer", &ColorScheme::primaryContainer},
        {"onPrimaryContainer", &ColorScheme::onPrimaryContainer},
        {"primaryFixedDim", &ColorScheme::primaryFixedDim},
        {"onPrimaryFixedVariant", &ColorScheme::onPrimaryFixedVariant},
        {"secondary", &ColorScheme::secondary},
        {"onSecondary", &ColorScheme::onSecondary},
        {"secondaryContainer", &ColorScheme::secondaryContainer},
        {"onSecondaryContainer", &ColorScheme::onSecondaryContainer},
        {"tertiary", &ColorScheme::tertiary},
        {"onTertiary", &ColorScheme::onTertiary},
        {"tertiaryContainer", &ColorScheme::tertiaryContainer},
        {"onTertiaryContainer", &ColorScheme::onTertiaryContainer},
        {"inversePrimary", &ColorScheme::inversePrimary},
        {"outline", &ColorScheme::outline},
        {"onSurfaceVariant", &ColorScheme::onSurfaceVariant},
    };
    for (const auto& [name, role] : roles) {
      // Two steps of 255 per channel are allowed. 0x67 may come out as anything from 0x65 to 0x69.
      EXPECT_LE(channelDistance(generated.*role, baseline.*role), 2)
          << name << (baseline.brightness == Brightness::light ? " light: " : " dark: ")
          << generated.*role << " vs " << baseline.*role;
    }
  }
}

// One recorded scheme: the inputs of fromSeed and the colours expected from them. The colours
// carry no names and are matched by position with ColorScheme::roles(), so reordering that list
// makes the recorded rows wrong even when no colour has changed. The member order matters too, as
// the included rows initialise this aggregate.
struct ReferenceScheme {
  std::uint32_t seed;
  Brightness brightness;
  std::array<std::uint32_t, 46> roles;
};
// The included text becomes the body of this initialiser, so it has to consist of ReferenceScheme
// rows and cannot be compiled by itself.
const ReferenceScheme kReferenceSchemes[] = {
#include "tests/toolkit/material/seed_scheme_reference.inc"
};

TEST(ColorSchemeTest, SeedSchemesStayWithinOneStepOfTheEarlierSolver) {
  const auto roles = ColorScheme::roles();
  for (const ReferenceScheme& reference : kReferenceSchemes) {
    const ColorScheme scheme = ColorScheme::fromSeed(Color(reference.seed), reference.brightness);
    // Has to stop the test, not merely report: the loop below runs to roles.size() and indexes the
    // 46 recorded colours with the same i, so a longer role list would read past the array.
    ASSERT_EQ(roles.size(), reference.roles.size());
    for (std::size_t i = 0; i < roles.size(); ++i) {
      const Color expected(reference.roles[i]);
      // The subscript binds tighter than the member access, so this reads the role that roles[i]
      // points to. The recorded table has no names, hence the index in the message; look it up in
      // roles() to find the role.
      EXPECT_LE(channelDistance(scheme.*roles[i], expected), 1)
          << "seed " << Color(reference.seed)
          << (reference.brightness == Brightness::light ? " light" : " dark") << ", role " << i
          << ": " << scheme.*roles[i] << " vs " << expected;
    }
  }
}

// The neutral palettes (the seed's hue at chroma 4 and 8) and the fixed error
// palette, exactly, for the default theme's seed: a change of their hue,
// chroma or tones shows here even where contrast and tone checks still pass.
TEST(ColorSchemeTest, NeutralAndErrorRolesOfTheBlueSeedArePinned) {
  // The two values in each row are the light and then the dark colour. Several roles swap them, as
  // onSurfaceVariant and outlineVariant do with 0xFF43474E and 0xFFC3C7CF, while shadow and scrim
  // stay black in both.
  const struct {
    const char* name;
    Color ColorScheme::*role;
    std::uint32_t light, dark;
  } cases[] = {
      {"error", &ColorScheme::error, 0xFFBA1A1A, 0xFFFFB4AB},
      {"onError", &ColorScheme::onError, 0xFFFFFFFF, 0xFF690005},
      {"errorContainer", &ColorScheme::errorContainer, 0xFFFFDAD6, 0xFF93000A},
      {"onErrorContainer", &ColorScheme::onErrorContainer, 0xFF410002, 0xFFFFDAD6},
      {"surface", &ColorScheme::surface, 0xFFFAF9FC, 0xFF121316},
      {"onSurface", &ColorScheme::onSurface, 0xFF1A1C1E, 0xFFE2E2E6},
      {"surfaceDim", &ColorScheme::surfaceDim, 0xFFDADADD, 0xFF121316},
      {"surfaceBright", &ColorScheme::surfaceBright, 0xFFFAF9FC, 0xFF38393C},
      {"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest, 0xFFFFFFFF, 0xFF0D0E11},
      {"surfaceContainerLow", &ColorScheme::surfaceContainerLow, 0xFFF4F3F7, 0xFF1A1C1E},
      {"surfaceContainer", &ColorScheme::surfaceContainer, 0xFFEEEDF1, 0xFF1E2022},
      {"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh, 0xFFE8E8EB, 0xFF282A2D},
      {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest, 0xFFE2E2E6, 0xFF333538},
      {"onSurfaceVariant", &ColorScheme::onSurfaceVariant, 0xFF43474E, 0xFFC3C7CF},
      {"outline", &ColorScheme::outline, 0xFF73777F, 0xFF8D9199},
      {"outlineVariant", &ColorScheme::outlineVariant, 0xFFC3C7CF, 0xFF43474E},
      {"shadow", &ColorScheme::shadow, 0xFF000000, 0xFF000000},
      {"scrim", &ColorScheme::scrim, 0xFF000000, 0xFF000000},
      {"inverseSurface", &ColorScheme::inverseSurface, 0xFF2F3033, 0xFFE2E2E6},
      {"onInverseSurface", &ColorScheme::onInverseSurface, 0xFFF1F0F4, 0xFF2F3033},
  };
  const ColorScheme light = ColorScheme::fromSeed(toolkit::Colors::blue, Brightness::light);
  const ColorScheme dark = ColorScheme::fromSeed(toolkit::Colors::blue, Brightness::dark);
  for (const auto& c : cases) {
    // Plain equality with no channel tolerance, unlike the comparisons above, and alpha counts as
    // well.
    EXPECT_EQ(light.*c.role, Color(c.light)) << c.name << " light";
    EXPECT_EQ(dark.*c.role, Color(c.dark)) << c.name << " dark";
  }
}

// Measures the generated colours instead of comparing them with stored ones, so it states the rule
// behind them: a role has a fixed tone for each brightness, whatever the seed's own tone, and the
// primary takes its hue from the seed.
TEST(ColorSchemeTest, GeneratedRolesSitAtTheirTonesAndKeepTheSeedHue) {
  const Color seed = toolkit::Colors::blue;
  const double seedHue = toolkit::Hct::fromColor(seed).hue();
  const struct {
    Color ColorScheme::*role;
    double lightTone, darkTone;
  } cases[] = {
      {&ColorScheme::primary, 40, 80},          {&ColorScheme::onPrimary, 100, 20},
      {&ColorScheme::primaryContainer, 90, 30}, {&ColorScheme::onPrimaryContainer, 10, 90},
      {&ColorScheme::secondary, 40, 80},        {&ColorScheme::surface, 98, 6},
      {&ColorScheme::onSurface, 10, 90},        {&ColorScheme::surfaceContainerHighest, 90, 22},
      {&ColorScheme::outline, 50, 60},          {&ColorScheme::inversePrimary, 80, 40},
  };
  for (Brightness brightness : {Brightness::light, Brightness::dark}) {
    const ColorScheme scheme = ColorScheme::fromSeed(seed, brightness);
    for (const auto& c : cases) {
      const double tone = brightness == Brightness::light ? c.lightTone : c.darkTone;
      // The tone is measured back from a colour already rounded to eight bits per channel, so it
      // can miss the requested one slightly. Primary in light may measure from 39.4 to 40.6.
      EXPECT_NEAR(toolkit::lstarOf(scheme.*c.role), tone, 0.6) << scheme.*c.role;
    }
    const double primaryHue = toolkit::Hct::fromColor(scheme.primary).hue();
    // A plain difference suffices while the seed's hue lies away from the seam between 360 and 0.
    // A seed near that seam would need the difference folded first.
    EXPECT_NEAR(primaryHue, seedHue, 2.0);
    EXPECT_EQ(scheme.surfaceTint, scheme.primary);
  }
}

// Contrast follows from the distance between tones, so it should hold for a pale yellow seed as
// well as for blue. Tones 40 and 100, for example, have luminances of about 0.11 and 1 and a ratio
// near 6.5; tones 80 and 20 give about 7.7.
TEST(ColorSchemeTest, GeneratedTextRolesAreReadableOverTheirFills) {
  for (Color seed :
       {toolkit::Colors::blue, Color(0xFFED2E1C), Color(0xFF4CAF50), Color(0xFFFFEB3B)}) {
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
      const ColorScheme s = ColorScheme::fromSeed(seed, brightness);
      const std::pair<Color, Color> pairs[] = {
          {s.onPrimary, s.primary},
          {s.onPrimaryContainer, s.primaryContainer},
          {s.onSecondary, s.secondary},
          {s.onTertiaryContainer, s.tertiaryContainer},
          {s.onError, s.error},
          {s.onSurface, s.surface},
          {s.onInverseSurface, s.inverseSurface},
      };
      for (const auto& [text, fill] : pairs) {
        // 4.5 is the WCAG AA minimum for text of normal size.
        EXPECT_GE(contrastRatio(text, fill), 4.5) << seed << ": " << text << " over " << fill;
      }
    }
  }
}

TEST(ColorSchemeTest, LerpBlendsEveryRoleAndSwitchesBrightnessAtTheMidpoint) {
  const ColorScheme a = ColorScheme::light();
  const ColorScheme b = ColorScheme::dark();
  // Whole schemes are compared at the ends, so a role left out of the blend shows up at one of
  // them.
  EXPECT_EQ(ColorScheme::lerp(a, b, 0), a);
  EXPECT_EQ(ColorScheme::lerp(a, b, 1), b);
  // Brightness cannot be blended. It stays with the first scheme below 0.5 and belongs to the
  // second from 0.5 on, the midpoint included.
  EXPECT_EQ(ColorScheme::lerp(a, b, 0.49).brightness, Brightness::light);
  const ColorScheme mid = ColorScheme::lerp(a, b, 0.5);
  EXPECT_EQ(mid.brightness, Brightness::dark);
  for (Color ColorScheme::*role : ColorScheme::roles()) {
    EXPECT_EQ(mid.*role, Color::lerp(a.*role, b.*role, 0.5));
  }
  // 0x50 and 0xBC of the primary's green meet at 0x86.
  EXPECT_EQ(mid.primary.green8(), 0x86);
}

}  // namespace
