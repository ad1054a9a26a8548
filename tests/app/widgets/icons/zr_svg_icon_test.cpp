/*
 * Checks how an icon's SVG markup is edited and how its colour, line width and size are resolved.
 * The text tests call withStrokeWidth directly on markup. The widget tests pump an icon, with or
 * without themes around it, and read the values that reached the SvgPicture; the colour cases also
 * inspect the painted pixels.
 */
#include <gtest/gtest.h>

#include "app/widgets/icons/zr_lucide_icons_svg.h"
#include "app/widgets/icons/zr_svg_icon.h"
#include "app/widgets/icons/zr_svg_icon_theme.h"
#include "tests/app/widgets/icons/icon_test_support.h"
#include "tests/support/qt_printers.h"
#include "toolkit/material/icon_theme.h"
#include "toolkit/material/svg_picture.h"

namespace {

using namespace toolkit;
using testkit::RenderTester;

const Color kRed(0xFFFF0000);
const Color kBlue(0xFF0000FF);
const Color kGreen(0xFF00FF00);

TEST(ZRSvgIconTest, StrokeWidthEditReplacesOnlyTheFirstExactAttribute) {
  struct Case {
    const char* markup;
    double width;
    const char* expected;
  };
  // The match is on the literal text, closing quote included: "20" is passed over, single quotes
  // do not match, and markup without a match comes back unchanged. The number is written as short
  // as it can be, so 1.0 becomes 1, while 1/3 keeps enough digits to read back as the same double.
  const Case cases[] = {
      {R"(<svg stroke-width="2"><path stroke-width="2"/></svg>)", 1.6,
       R"(<svg stroke-width="1.6"><path stroke-width="2"/></svg>)"},
      {R"(<svg stroke-width="20" x="1" stroke-width="2">)", 1.6,
       R"(<svg stroke-width="20" x="1" stroke-width="1.6">)"},
      {R"(<svg stroke-width='2'>)", 1.6, R"(<svg stroke-width='2'>)"},
      {R"(<svg fill="none"/>)", 1.6, R"(<svg fill="none"/>)"},
      {R"(stroke-width="2")", 1.0, R"(stroke-width="1")"},
      {R"(stroke-width="2")", 0.75, R"(stroke-width="0.75")"},
      {R"(stroke-width="2")", 1.0 / 3.0, R"(stroke-width="0.3333333333333333")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZRSvgIcon::withStrokeWidth(c.markup, c.width), QByteArray(c.expected))
        << c.markup << " @ " << c.width;
  }
}

TEST(ZRSvgIconTest, EveryDrawingGetsTheThinnerLineAndNothingElseChanges) {
  for (const ZRLucideIcons::Row& row : ZRLucideIcons::table()) {
    const QByteArray edited = ZRSvgIcon::withStrokeWidth(row.svg.svg, ZRSvgIcon::kStrokeWidth);
    EXPECT_EQ(edited.count("stroke-width=\"1.6\""), 1) << row.svg.name;
    // Only the first match is replaced, so a drawing with two such attributes would still hold a
    // "2" here.
    EXPECT_FALSE(edited.contains("stroke-width=\"2\"")) << row.svg.name;
    // Putting the 2 back must give the source byte for byte, which shows that the edit touched
    // nothing but the width.
    QByteArray restored = edited;
    restored.replace("stroke-width=\"1.6\"", "stroke-width=\"2\"");
    EXPECT_EQ(restored, QByteArray(row.svg.svg.data(), static_cast<qsizetype>(row.svg.svg.size())));
  }
}

// One layer of the colour lookup per optional, strongest first; an empty one leaves that layer
// out.
struct ColourCase {
  const char* what;
  std::optional<Color> own;
  std::optional<Color> svgTheme;
  std::optional<Color> ambient;
  Color expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << c.what;
}

class ZRSvgIconColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(ZRSvgIconColourTest, PicksTheColourAndPaintsOnlyInIt) {
  const ColourCase& c = GetParam();
  const double size = 48;
  WidgetRef tree = std::make_shared<ZRSvgIcon>(*ZRLucideIcons::lookup(ZRIcons::add),
                                               ZRIconOptions{.color = c.own, .size = size});
  // The tree is wrapped from the inside out, so the ambient theme ends up outermost. A theme
  // without a colour is not added at all, which leaves the last case with a bare icon.
  if (c.svgTheme)
    tree = std::make_shared<ZRSvgIconTheme>(ZRSvgIconThemeData{.color = c.svgTheme}, tree);
  if (c.ambient) tree = std::make_shared<IconTheme>(IconThemeData{.color = c.ambient}, tree);
  RenderTester tester(QSize(100, 100));
  tester.pumpWidget(icontest::onWhite(tree));

  const auto& picture = static_cast<const SvgPicture&>(tester.elementOfType<SvgPicture>().widget());
  EXPECT_EQ(picture.color(), c.expected);
  EXPECT_EQ(picture.size(), size);
  // The green case has a ZRSvgIconTheme that sets no stroke width, and the default of 1.6 must
  // hold there too.
  EXPECT_EQ(picture.markup().count("stroke-width=\"1.6\""), 1);

  const QImage image = tester.grab();
  const QColor expected = QColor::fromRgba(c.expected.toARGB32());
  const icontest::Ink inside = icontest::inkOf(image, QRect(0, 0, 48, 48), expected);
  EXPECT_GT(inside.pixels, 100) << "the square-plus drawing is painted";
  EXPECT_EQ(inside.foreign, 0) << "only the chosen colour, at any coverage";
  // The strip starts at x = 48, where the icon ends, and its 52 columns reach the right edge of
  // the 100-pixel window.
  EXPECT_EQ(icontest::inkOf(image, QRect(48, 0, 52, 100), expected).pixels, 0)
      << "nothing outside size x size";
}

// Each case drops the strongest layer of the one before: red, green, blue, then black. The names
// become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, ZRSvgIconColourTest,
    testing::Values(
        ColourCase{"OwnColourWins", kRed, kGreen, kBlue, kRed},
        ColourCase{"PublishedVectorThemeNext", std::nullopt, kGreen, kBlue, kGreen},
        ColourCase{"ThenTheAmbientIconColour", std::nullopt, std::nullopt, kBlue, kBlue},
        ColourCase{"ElseBlack", std::nullopt, std::nullopt, std::nullopt, Colors::black}),
    [](const testing::TestParamInfo<ColourCase>& param) { return std::string(param.param.what); });

TEST(ZRSvgIconTest, PublishedStrokeWidthReplacesTheDefault) {
  RenderTester tester(QSize(60, 60));
  tester.pumpWidget(std::make_shared<ZRSvgIconTheme>(
      ZRSvgIconThemeData{.strokeWidth = 1.0},
      std::make_shared<ZRSvgIcon>(*ZRLucideIcons::lookup(ZRIcons::darkMode))));
  const auto& picture = static_cast<const SvgPicture&>(tester.elementOfType<SvgPicture>().widget());
  EXPECT_TRUE(picture.markup().contains("stroke-width=\"1\""));
  EXPECT_FALSE(picture.markup().contains("stroke-width=\"1.6\""));
  EXPECT_EQ(picture.size(), 24) << "the default size";
}

}  // namespace
