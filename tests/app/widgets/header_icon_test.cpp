/*
 * Checks how a title is cut to its prefix and how that prefix colours the badge around the
 * application icon. The badge test pumps one HeaderIcon, reads the options of the two containers
 * and the icon inside it, then measures the real Qt widgets. Its expected colour is worked out
 * from "ZR" alone, so it ties the badge to the cut prefix and not to the full title.
 */
#include "app/widgets/header_icon.h"

#include <gtest/gtest.h>

#include "app/theming/color_extension.h"
#include "app/widgets/icons/zr_icon.h"
#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/testing/render_tester.h"

namespace {

using toolkit::testkit::RenderTester;

TEST(HeaderIconTest, PrefixIsThePartBeforeTheSeparatorOrTheFirstSpace) {
  // A bare hyphen does not split: "a-b c" is cut at the space and gives "a-b". A title that starts
  // with a space gives an empty prefix.
  const struct {
    const char* title;
    const char* prefix;
  } cases[] = {{"ZR - background remover", "ZR"},
               {"Cutter tool", "Cutter"},
               {"One - Two - Three", "One"},
               {" leading space", ""},
               {"Single", "Single"},
               {"a-b c", "a-b"},
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(HeaderIcon::prefix(QString::fromUtf8(c.title)), QString::fromUtf8(c.prefix))
        << c.title;
  }
}

TEST(HeaderIconTest, BadgeIsTheIconOnAPrefixColouredCircleInAWhiteRing) {
  RenderTester tester;
  tester.pumpWidget(std::make_shared<toolkit::Center>(
      std::make_shared<HeaderIcon>(QStringLiteral("ZR - background remover"))));
  const auto boxes = tester.elementsOfType<toolkit::Container>();
  // The list runs from the outside in: index 0 is the ring, index 1 the circle.
  ASSERT_EQ(boxes.size(), 2u);
  const auto& ring = static_cast<const toolkit::Container&>(boxes[0]->widget()).options();
  const auto& circle = static_cast<const toolkit::Container&>(boxes[1]->widget()).options();
  EXPECT_EQ(ring.decoration->color, toolkit::Colors::white);
  EXPECT_EQ(ring.decoration->shape, toolkit::BoxShape::circle);
  EXPECT_EQ(ring.padding, toolkit::EdgeInsets::all(2));
  const toolkit::Color badge = ColorExtension::fromText(QStringLiteral("ZR"));
  EXPECT_EQ(circle.decoration->color, badge);
  EXPECT_DOUBLE_EQ(circle.padding.left, 20.0 / 3.0);
  const auto& icon = static_cast<const ZRIcon&>(tester.elementOfType<ZRIcon>().widget());
  EXPECT_EQ(icon.icon(), ZRIcons::application);
  EXPECT_EQ(icon.options().size, 24.0);
  EXPECT_EQ(icon.options().color, ColorExtension::mostContrastingBlackOrWhite(badge));
  // 2 * (2 + 20/3) + 24 = 41 1/3, laid out as 41 whole pixels with the icon
  // in the middle to within half a pixel.
  const QWidget* outer = RenderTester::qwidgetOf(*boxes[0]);
  EXPECT_EQ(outer->size(), QSize(41, 41));
  const QWidget* glyph = RenderTester::qwidgetOf(tester.elementOfType<ZRIcon>());
  const QRect placed(glyph->mapTo(outer, QPoint(0, 0)), glyph->size());
  // QRect::right() is left + width - 1, hence the extra 1. A 24 px icon in 41 px leaves 17, split
  // 8 and 9, so a difference of 1 must pass.
  EXPECT_LE(std::abs(placed.left() - (outer->width() - 1 - placed.right())), 1)
      << placed.x() << "," << placed.y();
  EXPECT_LE(std::abs(placed.top() - (outer->height() - 1 - placed.bottom())), 1)
      << placed.x() << "," << placed.y();
}

}  // namespace
