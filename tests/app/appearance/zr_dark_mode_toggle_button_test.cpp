/*
 * Builds the toggle button inside a themed page with its own model and checks it through the
 * widget tree, the Qt widgets and the drawn pixels. A shared helper makes the page and hands the
 * model back through a pointer, so a test can compare the model with what is shown. The first test
 * covers look and geometry in both modes, the second follows two taps through model, icon and
 * preference store, and the last builds the button with no provider above it.
 */
#include "app/appearance/widgets/zr_dark_mode_toggle_button.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>

#include "app/appearance/models/zr_dark_mode_model.h"
#include "app/appearance/preferences/zr_preferences.h"
#include "app/state/zr_multi_provider.h"
#include "app/state/zr_provider.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/zr_app_bar.h"
#include "tests/support/pending_wait.h"
#include "tests/support/preferences_sandbox.h"
#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/testing/render_tester.h"
#include "toolkit/widgets/error_widget.h"

namespace {

using toolkit::BuildContext;
using toolkit::ThemeMode;
using toolkit::WidgetRef;
using toolkit::testkit::RenderTester;

// The button at the right of an application bar, as the process page places
// it, under a model in `mode` and the theme of that brightness.
WidgetRef pageWithButton(ThemeMode mode, std::shared_ptr<ZRDarkModeModel>* made) {
  // Any mode other than light gets the dark theme.
  const toolkit::ThemeData& theme = mode == ThemeMode::light ? ThemeBrenmoor::instance().light()
                                                             : ThemeBrenmoor::instance().dark();
  auto bar = std::make_shared<ZRAppBar>(
      std::make_shared<toolkit::Text>(QStringLiteral("Title")),
      std::vector<WidgetRef>{std::make_shared<ZRDarkModeToggleButton>()});
  auto page = std::make_shared<toolkit::Scaffold>(
      toolkit::ScaffoldOptions{.appBar = bar, .body = std::make_shared<toolkit::SizedBox>(1, 1)});
  // The theme is outermost and the provider sits above the page, so the button finds both by
  // looking up the tree.
  return std::make_shared<toolkit::Theme>(
      theme, std::make_shared<ZRMultiProvider>(
                 std::vector<toolkit::WrapperRef>{
                     std::make_shared<ZRProvider<ZRDarkModeModel>>([mode, made](BuildContext&) {
                       auto model = std::make_shared<ZRDarkModeModel>();
                       // Set directly instead of through load() or toggleMode(), so the page's
                       // first build already has the wanted mode. `*made` is filled only when the
                       // provider runs this callback, so callers read it after pumpWidget().
                       model->mode = mode;
                       *made = model;
                       return model;
                     })},
                 [page](BuildContext&, const WidgetRef&) { return page; }));
}

using toolkit::testkit::ElementFinder;

// Sums the differences of red, green and blue, leaving alpha out, which gives 0 to 765. For
// (10,20,30) and (30,20,0) it is 20 + 0 + 30 = 50, which passes the limit of 60 used below.
int distance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

TEST(ZRDarkModeToggleButtonTest, LooksLikeTheOppositeModeInTheBarsIconColour) {
  testsupport::PreferencesSandbox store;
  const struct {
    // The expected icon stands for the mode a tap leads to, so light mode is paired with the dark
    // icon.
    ThemeMode mode;
    ZRIcons icon;
    const toolkit::ThemeData* theme;
  } cases[] = {{ThemeMode::light, ZRIcons::darkMode, &ThemeBrenmoor::instance().light()},
               {ThemeMode::dark, ZRIcons::lightMode, &ThemeBrenmoor::instance().dark()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ZRDarkModeModel::nameOf(c.mode).toStdString());
    // Declared before the tester because the page's callback writes through its address; locals
    // are destroyed in reverse order, so it outlives the tree.
    std::shared_ptr<ZRDarkModeModel> model;
    RenderTester tester;
    tester.pumpWidget(pageWithButton(c.mode, &model));

    const auto& icon = static_cast<const ZRIcon&>(tester.elementOfType<ZRIcon>().widget());
    EXPECT_EQ(icon.icon(), c.icon);
    EXPECT_EQ(icon.options().size, 24.0);
    EXPECT_EQ(icon.options().color, std::nullopt) << "the colour comes from the surroundings";
    const auto& tap =
        static_cast<const toolkit::InkWell&>(tester.elementOfType<toolkit::InkWell>().widget());
    EXPECT_TRUE(bool(tap.options().onTap));
    EXPECT_EQ(tap.options().hoverColor, std::nullopt) << "the toolkit's own feedback";
    EXPECT_EQ(tap.options().splashColor, std::nullopt);
    EXPECT_EQ(tap.options().focusColor, toolkit::Colors::transparent);

    // 24 high, the icon 24 across at the left, then 12 pixels of space.
    toolkit::Element* boxElement = ElementFinder::firstBelow<toolkit::Container>(
        tester.elementOfType<ZRDarkModeToggleButton>());
    ASSERT_NE(boxElement, nullptr);
    QWidget* box = RenderTester::qwidgetOf(*boxElement);
    QWidget* glyph = RenderTester::qwidgetOf(tester.elementOfType<ZRIcon>());
    // The width is 24 for the icon plus 12 for the space.
    EXPECT_EQ(box->size(), QSize(36, 24));
    EXPECT_EQ(QRect(glyph->mapTo(box, QPoint(0, 0)), glyph->size()), QRect(0, 0, 24, 24));
    EXPECT_EQ(box->toolTip(), QString());
    for (const QWidget* inside : box->findChildren<QWidget*>())
      EXPECT_EQ(inside->toolTip(), QString());

    // Drawn in the bar's icon colour; the space beside it stays empty.
    const QImage shot = tester.grab();
    const qreal scale = shot.devicePixelRatio();
    // Widget positions are logical while the image is indexed in device pixels. At scale 2 the box
    // covers 72 by 48 pixels, with the icon in columns 0 to 47 and the space in 48 to 71.
    const QPoint origin = box->mapTo(&tester.window(), QPoint(0, 0)) * scale;
    // Falls back to the colour scheme when the bar's theme names no foreground colour.
    const QColor ink = toolkit::toQColor(
        c.theme->appBarTheme.foregroundColor.value_or(c.theme->colorScheme.onSurface));
    // Column 30 lies in the middle of the space, which spans columns 24 to 35, so the sample
    // cannot touch the icon.
    const QColor background = shot.pixelColor(origin + QPoint(30, 1) * scale);
    int inked = 0;
    for (int y = 0; y < 24 * scale; ++y) {
      for (int x = 0; x < 36 * scale; ++x) {
        const QColor pixel = shot.pixelColor(origin + QPoint(x, y));
        if (x < 24 * scale) {
          // The tolerance admits pixels slightly blended with the background; fainter edge pixels
          // are not counted.
          inked += distance(pixel, ink) < 60 ? 1 : 0;
        } else {
          EXPECT_EQ(pixel, background) << "at " << x << "," << y;
          // Leaves only the current row, so a stray mark is reported once per row instead of once
          // per pixel.
          if (pixel != background) break;
        }
      }
    }
    // A low bar on purpose of 20 among at least 576 icon pixels at scale 1 or more: it proves the
    // colour is present, not the shape.
    EXPECT_GT(inked, 20) << "the icon shows in the bar's colour";
    // Drops the test's own reference while the tester, which is destroyed at the end of this pass,
    // still holds the page.
    model.reset();
  }
}

TEST(ZRDarkModeToggleButtonTest, ATapTogglesTheModeAndTheIconFollows) {
  testsupport::PreferencesSandbox store;
  std::shared_ptr<ZRDarkModeModel> model;
  RenderTester tester;
  tester.pumpWidget(pageWithButton(ThemeMode::light, &model));

  tester.tap(tester.elementOfType<toolkit::InkWell>());
  // The tap changes the model; the icon is checked only after this pump has let the tree rebuild.
  tester.pump();
  EXPECT_EQ(model->mode, ThemeMode::dark);
  // Looked up afresh after each pump, because a rebuild can replace the widget an earlier
  // reference pointed to.
  EXPECT_EQ(static_cast<const ZRIcon&>(tester.elementOfType<ZRIcon>().widget()).icon(),
            ZRIcons::lightMode);

  tester.tap(tester.elementOfType<toolkit::InkWell>());
  tester.pump();
  EXPECT_EQ(model->mode, ThemeMode::light);
  EXPECT_EQ(static_cast<const ZRIcon&>(tester.elementOfType<ZRIcon>().widget()).icon(),
            ZRIcons::darkMode);

  // The taps started two writes, dark and then light. Store calls run in order, so this read,
  // asked for last, answers after both and must give light.
  const auto stored = ZRPreferences::get();
  ASSERT_TRUE(testsupport::waitFor(stored));
  EXPECT_EQ(stored.value(), QStringLiteral("light"));
}

TEST(ZRDarkModeToggleButtonTest, WithoutAModelTheBuildFailsWithTheLookupError) {
  RenderTester tester;
  tester.pumpWidget(std::make_shared<ZRDarkModeToggleButton>());
  // The failed lookup does not reach the test as an exception: the tree shows an error widget in
  // the button's place, and its message carries the failure.
  const auto errors = tester.elementsOfType<toolkit::ErrorWidget>();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(static_cast<const toolkit::ErrorWidget&>(errors.front()->widget()).message(),
            QStringLiteral("Provider not found: ZRDarkModeModel"));
}

}  // namespace
