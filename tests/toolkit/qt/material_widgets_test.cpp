/*
 * Builds themed widget trees and checks what reaches the screen: colours, fonts, borders and the
 * application's style and palette. Tests pump a description, find the resulting element by type
 * and then read either its state or the QWidget behind it. Several pump a second description into
 * the same tester, so that they observe an update of a living tree and not a first build. Pixel
 * checks map a point of the widget into the window before reading the grabbed image.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include "tests/support/qt_printers.h"
#include "tests/toolkit/widgets/probes.h"
#include "toolkit/material/animated_theme.h"
#include "toolkit/material/app_bar.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/input_decorator.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/decorator_widget.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/qt/text_widget.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace toolkit;
using toolkit::testkit::RenderTester;

// A new object on each call, so two pumps never pass the same theme pointer even when the values
// are equal.
std::shared_ptr<const ThemeData> lightTheme() {
  return std::make_shared<const ThemeData>(ThemeData::light());
}
std::shared_ptr<const ThemeData> darkTheme() {
  return std::make_shared<const ThemeData>(ThemeData::dark());
}

// A `durationMs` of 0 makes a change of mode take effect within the pump, so such tests need no
// pumpFor before they check the result.
WidgetRef app(ThemeMode mode, WidgetRef home, int durationMs = 200) {
  return std::make_shared<MaterialApp>(MaterialAppOptions{.theme = lightTheme(),
                                                          .darkTheme = darkTheme(),
                                                          .themeMode = mode,
                                                          .themeAnimationDurationMs = durationMs,
                                                          .home = std::move(home)});
}

TEST(MaterialAppTest, ThemeChangeAnimatesAndEndsOnTheTarget) {
  RenderTester tester;
  auto home = std::make_shared<probes::Probe>(QStringLiteral("home"), nullptr);
  tester.pumpWidget(app(ThemeMode::light, home));
  // The reference is taken before the mode changes and read after it, so the test also relies on
  // AnimatedTheme keeping its state object across the second pump.
  auto& animated = static_cast<StatefulElement&>(tester.elementOfType<AnimatedTheme>()).state();
  auto& state = static_cast<AnimatedThemeState&>(animated);
  EXPECT_EQ(*state.shown(), ThemeData::light());

  tester.pumpWidget(app(ThemeMode::dark, home));
  EXPECT_TRUE(state.animating());
  // 90 of the 200 ms leave the colours between both themes. The later 250 ms bring the total to
  // 340, well past the end, so the final check does not depend on exact timing.
  tester.pumpFor(90);
  EXPECT_TRUE(state.animating()) << "200 ms have not passed";
  EXPECT_NE(*state.shown(), ThemeData::light());
  EXPECT_NE(*state.shown(), ThemeData::dark()) << "half way, neither end";
  tester.pumpFor(250);
  EXPECT_FALSE(state.animating());
  EXPECT_EQ(*state.shown(), ThemeData::dark());
}

TEST(MaterialAppTest, HomeKeepsItsStateWhenTheFrameRebuilds) {
  RenderTester tester;
  auto home = std::make_shared<probes::Probe>(QStringLiteral("home"), nullptr);
  tester.pumpWidget(app(ThemeMode::light, home, 0));
  // The address is what matters: the same State object after the rebuild means that the home was
  // updated and not created again.
  toolkit::State* before =
      &static_cast<StatefulElement&>(tester.elementOfType<probes::Probe>()).state();
  tester.pumpWidget(app(ThemeMode::dark, home, 0));
  EXPECT_EQ(&static_cast<StatefulElement&>(tester.elementOfType<probes::Probe>()).state(), before);
  EXPECT_EQ(Theme::of(tester.elementOfType<probes::Probe>()), ThemeData::dark())
      << "no animation at 0 ms";
}

// A desktop's own style may paint menus in its own colours and keep them when
// the mode changes: the frame draws plain widgets beside its tree (a host's
// menu bar) with Fusion, from a palette that follows every change of mode.
TEST(MaterialAppTest, PlainWidgetsBesideTheTreeFollowEachChangeOfMode) {
  // Starts from a style other than Fusion, so the check inside the loop shows that pumping the app
  // is what set it. The style belongs to the whole application, not to this test's widgets.
  QApplication::setStyle(QStringLiteral("Windows"));
  // The bar has no parent and is never put into the tester's tree, so the mode can reach it only
  // through application-wide settings.
  QMenuBar bar;
  bar.addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
  RenderTester tester;
  auto home = std::make_shared<probes::Probe>(QStringLiteral("home"), nullptr);
  // The return to light matters: a palette that was set for the first change and then left alone
  // would fail on the third pass.
  for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark, ThemeMode::light}) {
    const bool dark = mode == ThemeMode::dark;
    SCOPED_TRACE(dark ? "dark" : "light");
    tester.pumpWidget(app(mode, home, 0));
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    // Binding to a member of the temporary theme keeps the whole theme alive until the end of this
    // pass, so `scheme` does not dangle.
    const ColorScheme& scheme = (dark ? ThemeData::dark() : ThemeData::light()).colorScheme;
    EXPECT_EQ(bar.palette().color(QPalette::Window), toQColor(scheme.surfaceContainer));
    QMenu* menu = bar.actions().front()->menu();
    EXPECT_EQ(menu->palette().color(QPalette::Window), toQColor(scheme.surfaceContainer));
    EXPECT_EQ(menu->palette().color(QPalette::WindowText), toQColor(scheme.onSurface));
  }
}

TEST(AppBarTest, TakesHeightColoursAndTitleStyleFromTheTheme) {
  RenderTester tester;
  ThemeData theme = ThemeData::light();
  // The value is alpha, red, green, blue: 0xFF123456 is the opaque colour that the pixel check
  // below expects as 0x12, 0x34, 0x56.
  theme.appBarTheme.backgroundColor = Color(0xFF123456);
  theme.appBarTheme.foregroundColor = Color(0xFFFEDCBA);
  tester.pumpWidget(std::make_shared<Theme>(
      theme, std::make_shared<Scaffold>(ScaffoldOptions{
                 .appBar = std::make_shared<AppBar>(
                     AppBarOptions{.title = std::make_shared<Text>(QStringLiteral("Title"))}),
                 .body = std::make_shared<SizedBox>(10, 10)})));
  QWidget* bar = RenderTester::qwidgetOf(tester.elementOfType<AppBar>());
  EXPECT_EQ(bar->height(), 56);
  // Reads a background pixel 2 below the bar's top edge and 300 to the right, in window
  // coordinates because the image shows the window.
  EXPECT_EQ(tester.grab().pixelColor(bar->mapTo(&tester.window(), QPoint(300, 2))),
            QColor(0x12, 0x34, 0x56));
  auto* title = static_cast<TextWidget*>(RenderTester::qwidgetOf(tester.elementOfType<Text>()));
  EXPECT_EQ(title->color(), QColor(0xFE, 0xDC, 0xBA));
  EXPECT_EQ(title->font().pixelSize(),
            static_cast<int>(*ThemeData::light().textTheme.titleLarge.fontSize));
}

TEST(InputDecoratorTest, DrawsTheEnabledBorderAndTheLabelStyle) {
  RenderTester tester;
  // The two borders differ in colour alone, so comparing with `enabled` tells which one the
  // decorator picked.
  const InputBorder enabled = InputBorder::outline(
      BorderSide{.color = Color(0xFF00AA00), .width = 1}, BorderRadius::circular(5));
  const InputBorder general = InputBorder::outline(
      BorderSide{.color = Color(0xFFFAFAFA), .width = 1}, BorderRadius::circular(5));
  InputDecoration decoration{.labelText = QStringLiteral("AI Model"),
                             .labelStyle = TextStyle{.color = Color(0xFFDCDCDC), .fontSize = 14},
                             .border = general,
                             .enabledBorder = enabled};
  tester.pumpWidget(std::make_shared<Center>(std::make_shared<SizedBox>(
      300, 80, std::make_shared<InputDecorator>(decoration, std::make_shared<SizedBox>(10, 10)))));
  // The cast is unchecked: it holds only while an InputDecorator is shown by a DecoratorWidget.
  auto* frame = static_cast<DecoratorWidget*>(
      RenderTester::qwidgetOf(tester.elementOfType<InputDecorator>()));
  EXPECT_EQ(frame->border(), enabled);
  EXPECT_EQ(frame->label(), QStringLiteral("AI Model"));
  EXPECT_EQ(frame->labelColor(), QColor(0xDC, 0xDC, 0xDC));
  const QImage image = tester.grab();
  // Half way down, the left edge is a straight line, away from the corners of radius 5. The
  // outline is 1 wide, so x = 0 is the column to read.
  const QPoint left = frame->mapTo(&tester.window(), QPoint(0, frame->height() / 2));
  EXPECT_EQ(image.pixelColor(left), QColor(0x00, 0xAA, 0x00)) << "the left edge of the outline";
  // Focused without a focused border of its own: the general border.
  EXPECT_EQ(effectiveBorder(decoration, true, InputBorder::none()), general);
}

}  // namespace
