#include "app/widgets/program_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "app/widgets/header_icon.h"
#include "tests/support/qt_printers.h"
#include "toolkit/material/container.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/testing/render_tester.h"

namespace {

// The badge's own circle colour, as the app bar shows it.
QColor badgeColour(const QString& title) {
  toolkit::testkit::RenderTester tester;
  tester.pumpWidget(std::make_shared<HeaderIcon>(title));
  for (toolkit::Element* element : tester.elementsOfType<toolkit::Container>()) {
    const auto& options = static_cast<const toolkit::Container&>(element->widget()).options();
    if (options.decoration && options.decoration->color != toolkit::Colors::white)
      return toQColor(*options.decoration->color);
  }
  return {};
}

// The icon is the app bar's badge: its colour inside a white ring, the white
// glyph in the middle, at any size.
TEST(ProgramIconTest, DrawsTheBadgeOfTheAppBar) {
  const QString title = QStringLiteral("ZR - background remover");
  QSvgRenderer renderer(ProgramIcon::svg(title).toUtf8());
  ASSERT_TRUE(renderer.isValid());
  const int size = 248;  // 6 pixels per unit of the 41 1/3-unit badge
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();

  const QColor badge = badgeColour(title);
  ASSERT_TRUE(badge.isValid());
  const auto at = [&](double xUnits, double yUnits) {
    return image.pixelColor(static_cast<int>(xUnits * 6), static_cast<int>(yUnits * 6));
  };
  EXPECT_EQ(at(20.67, 1), QColor(Qt::white)) << "the ring";
  EXPECT_EQ(at(20.67, 5), badge) << "the badge between ring and glyph";
  EXPECT_EQ(at(20.67, 20.67), badge) << "the hole of the gear";
  EXPECT_EQ(at(20.67 + 3, 20.67), QColor(Qt::white)) << "the gear's hub";
  EXPECT_EQ(at(0.5, 0.5).alpha(), 0) << "round, nothing in the corners";
}

}  // namespace
