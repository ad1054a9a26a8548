#include <gtest/gtest.h>

#include <cstdio>

#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/icons/zr_lucide_icons_svg.h"
#include "app/widgets/icons/zr_svg_icon.h"
#include "tests/app/widgets/icons/icon_test_support.h"
#include "tests/support/qt_printers.h"

namespace {

using namespace toolkit;
using testkit::RenderTester;

// The share of a size x size square that `which` covers in black on white,
// partly covered pixels counting by their coverage.
double coverageOf(ZRIcons which, int size) {
  RenderTester tester(QSize(size + 8, size + 8));
  tester.pumpWidget(icontest::onWhite(std::make_shared<ZRIcon>(
      which, ZRIconOptions{.color = Colors::black, .size = double(size)})));
  const QImage image = tester.grab();
  double ink = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) ink += (255 - image.pixelColor(x, y).red()) / 255.0;
  }
  return ink / (size * size);
}

// Our own glyphs next to Lucide drawings of about the same shape and line
// length, at the size they are shown: the same weight gives about the same
// ink. Our former 2-unit line put 20 to 40 % more ink than Lucide's 1.6
// (mean ratio 1.30); the shapes differ a little, so the pairs are judged by
// their mean.
TEST(IconLineWeightTest, OwnGlyphsCarryAboutAsMuchInkAsLucideDrawingsOfTheSameShape) {
  const struct {
    ZRIcons own;
    ZRIcons lucide;
    const char* shape;
  } pairs[] = {
      {ZRIcons::distribution, ZRIcons::viewTile, "four squares"},
      {ZRIcons::anchorHCenter, ZRIcons::add, "a square with a line inside"},
  };
  double ratios = 0;
  for (const auto& pair : pairs) {
    ASSERT_EQ(ZRLucideIcons::lookup(pair.own), nullptr) << pair.shape << ": our own glyph";
    ASSERT_NE(ZRLucideIcons::lookup(pair.lucide), nullptr) << pair.shape << ": a Lucide drawing";
    const double own = coverageOf(pair.own, 32);
    const double lucide = coverageOf(pair.lucide, 32);
    std::printf("%-30s own %.3f, Lucide %.3f, ratio %.2f\n", pair.shape, own, lucide, own / lucide);
    ratios += own / lucide;
  }
  const double mean = ratios / std::size(pairs);
  EXPECT_GT(mean, 0.9);
  EXPECT_LT(mean, 1.2);
}

// Measured directly: the left edge of the portrait sheet (a straight line at
// x = 5.5 units) is as wide as ZRSvgIcon's line, 1.6 units.
TEST(IconLineWeightTest, OwnGlyphLinesAreTheSvgIconsWidth) {
  constexpr int kSize = 240;
  RenderTester tester(QSize(kSize + 8, kSize + 8));
  tester.pumpWidget(icontest::onWhite(std::make_shared<ZRIcon>(
      ZRIcons::positionPortrait, ZRIconOptions{.color = Colors::black, .size = double(kSize)})));
  const QImage image = tester.grab();
  double widest = 0;
  for (int y = kSize / 2 - 10; y < kSize / 2 + 10; ++y) {
    double row = 0;
    for (int x = 0; x < kSize / 3; ++x) row += (255 - image.pixelColor(x, y).red()) / 255.0;
    widest = std::max(widest, row);
  }
  EXPECT_NEAR(widest, kSize * ZRSvgIcon::kStrokeWidth / 24, 1.0);
}

}  // namespace
