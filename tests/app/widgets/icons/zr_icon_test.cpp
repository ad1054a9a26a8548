/*
 * Checks which widget a ZRIcon builds, a Lucide drawing or a font glyph, and which colour it ends
 * up with. The tests look at the element tree for the chosen widget and its options, and most then
 * grab the window and judge the painted pixels with inkOf(). The colour rule runs as one
 * parameterised test over drawings and glyphs, so both paths must follow the same order of
 * precedence.
 */
#include <gtest/gtest.h>

#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/icons/zr_svg_icon.h"
#include "tests/app/widgets/icons/icon_test_support.h"
#include "tests/support/qt_printers.h"
#include "toolkit/material/icon.h"
#include "toolkit/material/icon_theme.h"
#include "toolkit/material/svg_picture.h"
#include "toolkit/qt/glyph_widget.h"

namespace {

using namespace toolkit;
using testkit::RenderTester;

// Opaque colours in ARGB order, each a single full channel, so a colour taken from the wrong
// source cannot pass for the right one.
const Color kRed(0xFFFF0000);
const Color kBlue(0xFF0000FF);
const Color kGreen(0xFF00FF00);

WidgetRef icon(ZRIcons which, ZRIconOptions options = {}) {
  return std::make_shared<ZRIcon>(which, options);
}

TEST(ZRIconTest, VectorTableWinsOverTheGlyph) {
  RenderTester tester(QSize(60, 60));
  tester.pumpWidget(icontest::onWhite(icon(ZRIcons::add, {.color = kRed, .size = 48})));
  const auto& svg = static_cast<const ZRSvgIcon&>(tester.elementOfType<ZRSvgIcon>().widget());
  EXPECT_EQ(svg.svg().name, "square-plus");
  EXPECT_TRUE(tester.elementsOfType<Icon>().empty())
      << "the Material glyph \"add\" is not consulted";
  // The area is the icon's own 48 px square at the top left, where onWhite() places it.
  const icontest::Ink ink = icontest::inkOf(tester.grab(), QRect(0, 0, 48, 48), QColor(255, 0, 0));
  EXPECT_GT(ink.pixels, 100);
  EXPECT_EQ(ink.foreign, 0);
}

TEST(ZRIconTest, CloudUploadAt320IsTheThinLinedDrawingInTheGivenColour) {
  RenderTester tester(QSize(340, 340));
  tester.pumpWidget(icontest::onWhite(icon(ZRIcons::cloudUpload, {.color = kBlue, .size = 320})));
  const auto& picture = static_cast<const SvgPicture&>(tester.elementOfType<SvgPicture>().widget());
  EXPECT_EQ(picture.size(), 320);
  EXPECT_EQ(picture.color(), kBlue);
  // The table's markup says 2; the text handed to the picture must already carry the thinner
  // width.
  EXPECT_TRUE(picture.markup().contains("stroke-width=\"1.6\""));
  const auto& svg = static_cast<const ZRSvgIcon&>(tester.elementOfType<ZRSvgIcon>().widget());
  EXPECT_EQ(svg.svg().name, "cloud-upload");
  const QImage image = tester.grab();
  const icontest::Ink ink = icontest::inkOf(image, QRect(0, 0, 320, 320), QColor(0, 0, 255));
  EXPECT_EQ(ink.foreign, 0);
  // 1.6 of 24 units at 320 px: a line about 21 px wide. Scan the arrow
  // shaft below the cloud (x = 12, y = 17.6 to 20.6 units) across its width.
  int widest = 0;
  // At 320 / 24 = 13.33 px per unit, 17.6 to 20.6 units are rows 235 to 274, and x = 12 units is
  // column 160, the middle of the scanned range.
  for (int y = 235; y < 275; ++y) {
    int run = 0;
    for (int x = 130; x < 190; ++x)
      run += image.pixelColor(x, y).blue() == 255 && image.pixelColor(x, y).red() < 128;
    // Blue over white keeps the blue channel at 255 while red falls with coverage, so the run
    // counts pixels that are more than half covered.
    widest = std::max(widest, run);
  }
  EXPECT_NEAR(widest, 320 * 1.6 / 24, 2.0) << "not Lucide's 2-unit line (27 px)";
}

TEST(ZRIconTest, GlyphIconsUseTheirFontAndCodePoint) {
  const std::pair<ZRIcons, IconData> cases[] = {
      {ZRIcons::anchorHLeft, {0xF105, QStringLiteral("RERididizoroZavor")}},
      {ZRIcons::bleed, {0xF110, QStringLiteral("RERididizoroZavor")}},
      {ZRIcons::typeSingleSided, {0xF14D, QStringLiteral("RERididizoroZavor")}},
  };
  // The three cases include the last code point of the font, 0xF14D. A new tester for each keeps
  // the element searches to one icon.
  for (const auto& [which, expected] : cases) {
    RenderTester tester(QSize(60, 60));
    tester.pumpWidget(icon(which, {.size = 32}));
    ASSERT_TRUE(tester.elementsOfType<ZRSvgIcon>().empty()) << toString(which).toStdString();
    const auto& glyph = static_cast<const Icon&>(tester.elementOfType<Icon>().widget());
    EXPECT_EQ(glyph.icon(), expected) << toString(which).toStdString();
    EXPECT_EQ(glyph.options().size, 32.0);
  }
}

TEST(ZRIconTest, OwnGlyphIsReallyDrawn) {
  // anchorHLeft: a frame with a line in its left part.
  RenderTester tester(QSize(60, 60));
  tester.pumpWidget(icontest::onWhite(icon(ZRIcons::anchorHLeft, {.color = kRed, .size = 48})));
  const QImage image = tester.grab();
  const QColor red(255, 0, 0);
  // Columns 0 to 19 and 28 to 47 are compared; the 8 columns in the middle belong to neither side.
  const icontest::Ink left = icontest::inkOf(image, QRect(0, 0, 20, 48), red);
  const icontest::Ink right = icontest::inkOf(image, QRect(28, 0, 20, 48), red);
  EXPECT_EQ(left.foreign + right.foreign, 0);
  EXPECT_GT(right.pixels, 50) << "the frame is drawn";
  EXPECT_GT(left.pixels, right.pixels + 30) << "the anchor line is on the left";
}

// One case of the colour rule. The three optional colours are listed from strongest to weakest,
// and drawn is the one that must win.
struct ColourRule {
  const char* what;
  ZRIcons icon;
  std::optional<Color> own;
  std::optional<Color> themeIcon;  // the current theme's icon theme colour
  std::optional<Color> ambient;    // an IconTheme around the icon
  Color drawn;
};

// GoogleTest finds this by argument type and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const ColourRule& c, std::ostream* os) {
  *os << c.what;
}

class ZRIconColourTest : public testing::TestWithParam<ColourRule> {};

TEST_P(ZRIconColourTest, OwnColourThenThemeIconColourThenAmbient) {
  const ColourRule& c = GetParam();
  WidgetRef tree = icon(c.icon, {.color = c.own, .size = 40});
  // The ambient IconTheme sits closer to the icon than the theme does, yet the theme's icon colour
  // must still win over it. Nesting alone does not decide the result.
  if (c.ambient) tree = std::make_shared<IconTheme>(IconThemeData{.color = c.ambient}, tree);
  RenderTester tester(QSize(60, 60));
  tester.pumpWidget(icontest::underTheme(c.themeIcon, icontest::onWhite(tree)));

  // Decides by what was built, so the same body serves both kinds of icon. The colour is read from
  // the SvgPicture for a drawing and from the Qt widget for a glyph.
  if (!tester.elementsOfType<SvgPicture>().empty()) {
    EXPECT_EQ(static_cast<const SvgPicture&>(tester.elementOfType<SvgPicture>().widget()).color(),
              c.drawn);
  } else {
    auto* glyph = dynamic_cast<GlyphWidget*>(RenderTester::qwidgetOf(tester.elementOfType<Icon>()));
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->color(), QColor::fromRgba(c.drawn.toARGB32()));
  }
  // The colour held by the widget is not enough; the painted pixels must agree with it. The
  // minimum below keeps an empty picture from passing.
  const icontest::Ink ink =
      icontest::inkOf(tester.grab(), QRect(0, 0, 40, 40), QColor::fromRgba(c.drawn.toARGB32()));
  EXPECT_GT(ink.pixels, 30);
  EXPECT_EQ(ink.foreign, 0);
}

// Each step down takes away the strongest colour left: own red, then theme blue, then ambient
// green, and for the drawing with none of them, black. The names become part of the test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    VectorAndGlyph, ZRIconColourTest,
    testing::Values(
        ColourRule{"VectorOwn", ZRIcons::darkMode, kRed, kBlue, kGreen, kRed},
        ColourRule{"VectorTheme", ZRIcons::darkMode, std::nullopt, kBlue, kGreen, kBlue},
        ColourRule{"VectorAmbient", ZRIcons::darkMode, std::nullopt, std::nullopt, kGreen, kGreen},
        ColourRule{"VectorBlack", ZRIcons::darkMode, std::nullopt, std::nullopt, std::nullopt,
                   Colors::black},
        ColourRule{"GlyphOwn", ZRIcons::bleed, kRed, kBlue, kGreen, kRed},
        ColourRule{"GlyphTheme", ZRIcons::bleed, std::nullopt, kBlue, kGreen, kBlue},
        ColourRule{"GlyphAmbient", ZRIcons::abc, std::nullopt, std::nullopt, kGreen, kGreen}),
    [](const testing::TestParamInfo<ColourRule>& param) { return std::string(param.param.what); });

}  // namespace
