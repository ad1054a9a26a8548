/*
 * Checks by worked numbers how painting values blend and how text styles merge. An absent side is
 * handled in one of three ways, depending on the type or member: it counts as zero or clear, it
 * takes the other side's value, or the result switches whole at the midpoint. Kinds, shapes and
 * font families have nothing in between, so they switch there too, and t = 0.5 itself already
 * belongs to the second value. Many cases use halves and quarters for t, which keeps the expected
 * doubles exact enough for plain equality.
 */
#include <gtest/gtest.h>

#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/border_side.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/input_border.h"
#include "toolkit/painting/lerp.h"
#include "toolkit/painting/shape_border.h"
#include "toolkit/painting/text_style.h"

namespace {

using namespace toolkit;

TEST(PaintingLerpTest, OptionalNumbersStayWhenEqualAndCountAbsentAsZeroOtherwise) {
  const struct {
    std::optional<double> a, b;
    double t;
    std::optional<double> expected;
  } cases[] = {
      {std::nullopt, std::nullopt, 0.5, std::nullopt},
      {50.0, 50.0, 0.3, 50.0},
      {50.0, std::nullopt, 0.5, 25.0},
      {std::nullopt, 10.0, 0.25, 2.5},
      {10.0, 30.0, 0.75, 25.0},
      {10.0, 30.0, 0.0, 10.0},
      {10.0, 30.0, 1.0, 30.0},
  };
  // Optionals are compared whole, so an empty result does not pass for 0.
  for (const auto& c : cases) EXPECT_EQ(lerpDouble(c.a, c.b, c.t), c.expected);
}

TEST(PaintingLerpTest, SizesWithOneSideUnsetTakeTheOtherSide) {
  // An unset size must not shrink the set one: the result is 14 at once, where lerpDouble would
  // give 7.
  EXPECT_EQ(lerpFilled(std::nullopt, 14.0, 0.5), 14.0);
  EXPECT_EQ(lerpFilled(12.0, 16.0, 0.5), 14.0);
  EXPECT_EQ(lerpFilled(std::nullopt, std::nullopt, 0.5), std::nullopt);
  // The third argument stands in for the unset side: (56 + 64) / 2 = 60.
  EXPECT_EQ(lerpOr(std::nullopt, 64.0, 56.0, 0.5), 60.0);
}

TEST(PaintingLerpTest, EdgeInsetsBlendSideBySideAndGrowFromNothing) {
  const EdgeInsets a = EdgeInsets::only(0, 10, 20, 30);
  const EdgeInsets b = EdgeInsets::all(40);
  EXPECT_EQ(EdgeInsets::lerp(a, b, 0.5), EdgeInsets::only(20, 25, 30, 35));
  // The absent side counts as zero insets: 40 * 0.25 = 10 on each side.
  EXPECT_EQ(EdgeInsets::lerp(std::nullopt, b, 0.25), EdgeInsets::all(10));
  EXPECT_EQ(EdgeInsets::lerp(a, std::nullopt, 0.5), EdgeInsets::only(0, 5, 10, 15));
  EXPECT_EQ(EdgeInsets::lerp(std::optional<EdgeInsets>(), std::optional<EdgeInsets>(), 0.5),
            std::nullopt);
  // The first argument of symmetric lands in the second and fourth places of only, so swapping the
  // two arguments turns the insets by a quarter.
  EXPECT_EQ(EdgeInsets::symmetric(5, 0), EdgeInsets::only(0, 5, 0, 5));
}

TEST(PaintingLerpTest, BorderRadiusBlendsCornerByCorner) {
  // Each corner is averaged with 4 on its own: (4 + 8) / 2 = 6, (4 + 0) / 2 = 2, (4 + 12) / 2 = 8
  // and (4 + 4) / 2 = 4.
  EXPECT_EQ(BorderRadius::lerp(BorderRadius::circular(4), BorderRadius{8, 0, 12, 4}, 0.5),
            (BorderRadius{6, 2, 8, 4}));
  EXPECT_EQ(BorderRadius::lerp(std::nullopt, BorderRadius::circular(10), 0.5),
            BorderRadius::circular(5));
}

TEST(PaintingLerpTest, BorderSideFadesInFromNoLine) {
  const BorderSide red{Color(0xFFFF0000), 2, BorderStyle::solid, BorderSide::kStrokeAlignInside};
  // The missing line counts as width 0 and alpha 0, giving (0 + 2) / 2 = 1 and 127.5, which reads
  // as 128. The style is solid already at this point, since a blend without a style would not show
  // the line growing.
  const BorderSide mid = BorderSide::lerp(BorderSide::none(), red, 0.5);
  EXPECT_EQ(mid.style, BorderStyle::solid);
  EXPECT_DOUBLE_EQ(mid.width, 1.0);
  EXPECT_EQ(mid.color.alpha8(), 128);
  EXPECT_EQ(BorderSide::lerp(BorderSide::none(), red, 0), BorderSide::none());
  EXPECT_EQ(BorderSide::lerp(BorderSide::none(), red, 1), red);
}

TEST(PaintingLerpTest, ShapesBlendRadiusAndSideAndSwitchKindAtTheMidpoint) {
  const ShapeBorder rounded = ShapeBorder::roundedRectangle(BorderRadius::circular(4));
  const ShapeBorder rounder = ShapeBorder::roundedRectangle(BorderRadius::circular(12));
  EXPECT_EQ(ShapeBorder::lerp(rounded, rounder, 0.5).borderRadius, BorderRadius::circular(8));
  // The pair 0.49 and 0.5 fixes which side owns the midpoint: the second kind starts at 0.5, not
  // after it.
  EXPECT_EQ(ShapeBorder::lerp(rounded, ShapeBorder::stadium(), 0.49).kind,
            ShapeBorder::Kind::roundedRectangle);
  EXPECT_EQ(ShapeBorder::lerp(rounded, ShapeBorder::stadium(), 0.5).kind,
            ShapeBorder::Kind::stadium);
  // An absent shape does not fade in. The result is empty before the midpoint and the whole,
  // unscaled shape after it.
  EXPECT_EQ(ShapeBorder::lerp(std::nullopt, rounded, 0.4), std::nullopt);
  EXPECT_EQ(ShapeBorder::lerp(std::nullopt, rounded, 0.6), rounded);
}

// An input field's line, as a theme change animates it: side, radii and the
// label's gap blend; the kind and a border that one side lacks switch halfway.
TEST(PaintingLerpTest, InputBordersBlendSideRadiiAndGapAndSwitchKindAtTheMidpoint) {
  // The two lines differ in width alone, so the blended width comes from that one difference.
  const BorderSide green{.color = Color(0xFF00FF00), .width = 1};
  const BorderSide wide{.color = Color(0xFF00FF00), .width = 3};
  const InputBorder thin = InputBorder::outline(green, BorderRadius::circular(4), 2);
  const InputBorder thick = InputBorder::outline(wide, BorderRadius::circular(12), 6);
  // Each number is a plain average: width (1 + 3) / 2 = 2, radius (4 + 12) / 2 = 8 and gap (2 + 6)
  // / 2 = 4.
  const std::optional<InputBorder> mid = InputBorder::lerp(thin, thick, 0.5);
  ASSERT_TRUE(mid.has_value());
  EXPECT_EQ(mid->kind, InputBorder::Kind::outline);
  EXPECT_DOUBLE_EQ(mid->borderSide.width, 2.0);
  EXPECT_EQ(mid->borderRadius, BorderRadius::circular(8));
  EXPECT_DOUBLE_EQ(mid->gapPadding, 4.0);

  const InputBorder under{.kind = InputBorder::Kind::underline, .borderSide = green};
  EXPECT_EQ(InputBorder::lerp(thin, under, 0.49)->kind, InputBorder::Kind::outline);
  EXPECT_EQ(InputBorder::lerp(thin, under, 0.5)->kind, InputBorder::Kind::underline);
  EXPECT_EQ(InputBorder::lerp(std::nullopt, thin, 0.4), std::nullopt);
  EXPECT_EQ(InputBorder::lerp(std::nullopt, thin, 0.6), thin);
  // At t = 1 the result equals the second border in full, with nothing of the outline's radius or
  // gap left over.
  EXPECT_EQ(InputBorder::lerp(thin, InputBorder::none(), 1), InputBorder::none());
}

TEST(PaintingLerpTest, DecorationsBlendPartsAndFadeAgainstNothing) {
  BoxDecoration a;
  a.color = Color(0xFF000000);
  a.borderRadius = BorderRadius::circular(2);
  BoxDecoration b;
  b.color = Color(0xFFFFFFFF);
  b.border = Border::all(
      BorderSide{Color(0xFF00FF00), 4, BorderStyle::solid, BorderSide::kStrokeAlignInside});
  b.borderRadius = BorderRadius::circular(6);
  b.shape = BoxShape::circle;

  EXPECT_EQ(BoxDecoration::lerp(a, b, 0), a);
  EXPECT_EQ(BoxDecoration::lerp(a, b, 1), b);
  const BoxDecoration mid = BoxDecoration::lerp(a, b, 0.5);
  EXPECT_EQ(mid.color->toARGB32(), 0xFF808080u);
  EXPECT_EQ(mid.borderRadius, BorderRadius::circular(4));
  // Only b has a border, so its width grows from 0: (0 + 4) / 2 = 2.
  EXPECT_DOUBLE_EQ(mid.border->top.width, 2.0);
  EXPECT_EQ(mid.shape, BoxShape::circle);
  EXPECT_EQ(BoxDecoration::lerp(a, b, 0.4).shape, BoxShape::rectangle);

  // Against an absent decoration the parts behave differently: colour fades in (0.25 * 255 = 63.75
  // reads as 64) and the border grows (4 * 0.25 = 1), but the radius is b's from the start, so the
  // corners do not change shape during the fade.
  const auto fadingIn = BoxDecoration::lerp(std::nullopt, b, 0.25);
  ASSERT_TRUE(fadingIn);
  EXPECT_EQ(fadingIn->color->alpha8(), 64);
  EXPECT_DOUBLE_EQ(fadingIn->border->left.width, 1.0);
  EXPECT_EQ(fadingIn->borderRadius, b.borderRadius);
  EXPECT_EQ(
      BoxDecoration::lerp(std::optional<BoxDecoration>(), std::optional<BoxDecoration>(), 0.5),
      std::nullopt);
}

TEST(PaintingTextStyleTest, MergeTakesWhatTheOtherStyleSets) {
  TextStyle base;
  base.color = Color(0xFF111111);
  base.fontSize = 14;
  base.fontWeight = FontWeight::w400;
  TextStyle over;
  over.fontSize = 18;
  over.letterSpacing = 0.5;

  const TextStyle merged = base.merge(over);
  EXPECT_EQ(merged.color, base.color);
  EXPECT_EQ(merged.fontSize, 18.0);
  EXPECT_EQ(merged.fontWeight, FontWeight::w400);
  EXPECT_EQ(merged.letterSpacing, 0.5);
  // An absent style on top changes nothing.
  EXPECT_EQ(base.merge(std::optional<TextStyle>()), base);

  TextStyle replacing = over;
  // With inherit off, the base's colour and weight must not show through, although the style on
  // top leaves both unset.
  replacing.inherit = false;
  EXPECT_EQ(base.merge(replacing), replacing);
}

TEST(PaintingTextStyleTest, DecorationAndItsColourMergeOneByOne) {
  const Color yellow(0xFFFFD600);
  const Color red(0xFFFF0000);
  TextStyle underlined;
  underlined.decoration = TextDecoration::underline;
  underlined.decorationColor = yellow;
  TextStyle recoloured;
  recoloured.decorationColor = red;
  TextStyle plain;
  // TextDecoration::none is a set value, unlike an empty optional, so a merge takes it and the
  // lines go. The line colour is a separate member and stays yellow.
  plain.decoration = TextDecoration::none;
  const struct {
    const char* what;
    TextStyle over;
    std::optional<TextDecoration> decoration;
    std::optional<Color> color;
  } cases[] = {
      {"nothing set keeps both", TextStyle{}, TextDecoration::underline, yellow},
      {"a colour alone keeps the lines", recoloured, TextDecoration::underline, red},
      {"none takes the lines away", plain, TextDecoration::none, yellow},
  };
  for (const auto& c : cases) {
    const TextStyle merged = underlined.merge(c.over);
    EXPECT_EQ(merged.decoration, c.decoration) << c.what;
    EXPECT_EQ(merged.decorationColor, c.color) << c.what;
  }
  // Decorations combine as a set of lines, and contains asks whether one of them is in it.
  const TextDecoration both = TextDecoration::underline | TextDecoration::lineThrough;
  EXPECT_TRUE(contains(both, TextDecoration::underline));
  EXPECT_TRUE(contains(both, TextDecoration::lineThrough));
  EXPECT_FALSE(contains(TextDecoration::underline, TextDecoration::lineThrough));
  EXPECT_FALSE(contains(TextDecoration::none, TextDecoration::underline));
}

TEST(PaintingTextStyleTest, LerpBlendsNumbersStepsWeightsAndSwitchesTheRest) {
  TextStyle a;
  a.color = Color(0xFF000000);
  a.fontSize = 10;
  a.fontWeight = FontWeight::w100;
  a.fontFamily = QStringLiteral("Serif");
  TextStyle b;
  b.color = Color(0xFFFFFFFF);
  b.fontSize = 20;
  b.fontWeight = FontWeight::w900;
  b.height = 1.5;
  b.fontFamily = QStringLiteral("Sans");

  EXPECT_EQ(TextStyle::lerp(a, b, 0), a);
  EXPECT_EQ(TextStyle::lerp(a, b, 1), b);
  const TextStyle mid = TextStyle::lerp(a, b, 0.5);
  EXPECT_EQ(mid.fontSize, 15.0);
  // Weights move through the range in proportion: 100 + 800 * 0.5 = 500, and at 0.25 below 100 +
  // 800 * 0.25 = 300.
  EXPECT_EQ(mid.fontWeight, FontWeight::w500);
  // Set on one side only: the other side's value, not a growth from 0.
  EXPECT_EQ(mid.height, 1.5);
  EXPECT_EQ(mid.fontFamily, QStringLiteral("Sans"));
  EXPECT_EQ(TextStyle::lerp(a, b, 0.25).fontFamily, QStringLiteral("Serif"));
  EXPECT_EQ(TextStyle::lerp(a, b, 0.25).fontWeight, FontWeight::w300);
  EXPECT_EQ(mid.color->toARGB32(), 0xFF808080u);

  // The decoration's lines switch at the midpoint, its colour blends.
  a.decoration = TextDecoration::none;
  a.decorationColor = Color(0xFF000000);
  b.decoration = TextDecoration::underline;
  b.decorationColor = Color(0xFFFFFFFF);
  EXPECT_EQ(TextStyle::lerp(a, b, 0.4).decoration, TextDecoration::none);
  EXPECT_EQ(TextStyle::lerp(a, b, 0.5).decoration, TextDecoration::underline);
  EXPECT_EQ(TextStyle::lerp(a, b, 0.5).decorationColor->toARGB32(), 0xFF808080u);
  EXPECT_EQ(TextStyle::lerp(a, b, 1), b);

  // With a whole style absent, both colours fade in from clear while font size and decoration wait
  // for the midpoint: empty at 0.25, b's own values at 0.75. This differs from a member unset in
  // one of two present styles, such as height above, which takes the set value.
  const auto fading = TextStyle::lerp(std::nullopt, b, 0.25);
  ASSERT_TRUE(fading);
  EXPECT_EQ(fading->color->alpha8(), 64);
  EXPECT_EQ(fading->decorationColor->alpha8(), 64);
  EXPECT_EQ(fading->decoration, std::nullopt);
  EXPECT_EQ(TextStyle::lerp(std::nullopt, b, 0.75)->decoration, TextDecoration::underline);
  EXPECT_EQ(fading->fontSize, std::nullopt);
  EXPECT_EQ(TextStyle::lerp(std::nullopt, b, 0.75)->fontSize, 20.0);
}

}  // namespace
