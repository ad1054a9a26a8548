// The application root shown for real (offscreen): its models, the frame it
// builds from them, the remembered mode arriving after the first frames, and
// a batch that goes on while the mode changes.
#include "app/src/application/my_app.h"

#include <gtest/gtest.h>

#include <QUrl>

#include "app/appearance/models/zr_dark_mode_model.h"
#include "app/src/pages/process_page.h"
#include "app/state/read_context.h"
#include "app/theming/models/zr_theme_model.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/widgets/zr_scaffold_model.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/support/event_pump.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/theme.h"
#include "toolkit/testing/render_tester.h"

namespace {

using testsupport::ToolSandbox;
using toolkit::Color;
using toolkit::ThemeMode;
using toolkit::testkit::RenderTester;

// Mounts the whole application in an offscreen tester and reads back what it built: the models
// through ReadContext at the page's element, the options handed to the MaterialApp, and the theme
// in force where the page sits. What the program finds outside itself, such as its settings store,
// its tools and the processor count, comes from the sandbox and has to be set up before show().
// After that two clocks matter: pumping events lets background work arrive and change the models,
// and pumping the tester builds the frames that make the change visible.
class MyAppTest : public testing::Test {
 protected:
  // The mode the previous run left, in the store the models read.
  void remember(const char* mode) {
    sandbox.writeFile(QStringLiteral("root/home/.config/zr/cutwell.conf"),
                      QByteArray("[General]\ntheme.mode=") + mode + "\n");
  }
  // Mounting starts the store's background read as well, so a test that wants a remembered mode
  // calls remember() first.
  void show() { tester.pumpWidget(std::make_shared<MyApp>()); }

  // The element is looked up anew on each call, so the helpers below answer for the tree as it
  // stands after the latest pump.
  toolkit::Element& pageElement() { return tester.elementOfType<ProcessPage>(); }
  ProcessPageState& page() { return tester.stateOfType<ProcessPageState>(); }
  ZRDarkModeModel& darkMode() { return ReadContext::read<ZRDarkModeModel>(pageElement()); }
  // The background the page is painted on at this moment.
  Color background() { return toolkit::Theme::of(pageElement()).scaffoldBackgroundColor; }
  // The reference points into the widget mounted now. A rebuild can replace that widget, so the
  // tests call frame() again after pumping and do not keep the result.
  const toolkit::MaterialAppOptions& frame() {
    return static_cast<const toolkit::MaterialApp&>(
               tester.elementOfType<toolkit::MaterialApp>().widget())
        .options();
  }

  // Declared before the tester, so it is destroyed after it: the application is gone before its
  // home folder and tools are.
  ToolSandbox sandbox;
  RenderTester tester;
};

TEST_F(MyAppTest, PublishesTheThreeModelsAndFramesTheWorkingPage) {
  show();
  toolkit::Element& at = pageElement();
  EXPECT_NE(ReadContext::maybeRead<ZRScaffoldModel>(at), nullptr);
  EXPECT_NE(ReadContext::maybeRead<ZRDarkModeModel>(at), nullptr);
  ASSERT_NE(ReadContext::maybeRead<ZRThemeModel>(at), nullptr);

  EXPECT_EQ(frame().title, QStringLiteral("ZR - background remover"));
  // Nothing was remembered in this sandbox, so the mode is the light default.
  EXPECT_EQ(frame().themeMode, ThemeMode::light);
  EXPECT_EQ(frame().themeAnimationDurationMs, 200);
  EXPECT_EQ(frame().supportedLocales,
            (std::vector<QLocale>{QLocale(QLocale::English, QLocale::UnitedStates)}));
  // The Brenmoor pair, as the theme model selects it.
  EXPECT_EQ(frame().theme->colorScheme.primary,
            ThemeBrenmoor::instance().light().colorScheme.primary);
  EXPECT_EQ(frame().darkTheme->colorScheme.primary,
            ThemeBrenmoor::instance().dark().colorScheme.primary);
  EXPECT_EQ(background(), ThemeBrenmoor::instance().light().scaffoldBackgroundColor);
  EXPECT_EQ(static_cast<const ProcessPage&>(at.widget()).title,
            QStringLiteral("ZR - background remover"));
}

TEST_F(MyAppTest, TheRememberedDarkModeArrivesAfterTheFirstFramesAndAnimatesIn) {
  remember("dark");
  show();
  const Color light = ThemeBrenmoor::instance().light().scaffoldBackgroundColor;
  const Color dark = ThemeBrenmoor::instance().dark().scaffoldBackgroundColor;
  // With equal backgrounds the comparisons below could not tell one mode from the other.
  ASSERT_NE(light, dark);
  // The first frames are light: the store is read in the background.
  EXPECT_EQ(background(), light);

  // Pumping events brings the stored mode into the model; the tester's pump after it builds the
  // frame that carries the mode to the MaterialApp.
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return darkMode().mode == ThemeMode::dark; }));
  tester.pump();
  EXPECT_EQ(frame().themeMode, ThemeMode::dark);
  // The change is animated: frame by frame, colours between the old and the
  // new show before the new ones settle.
  int between = 0;
  // Forty steps of 16 ms give 640 ms, well over the 200 ms animation, of which about twelve steps
  // fall inside it. The loop ends early once the dark colour is reached.
  for (int step = 0; step < 40 && background() != dark; ++step) {
    tester.pumpFor(16);
    if (background() != light && background() != dark) ++between;
  }
  EXPECT_GT(between, 0) << "the mode changed in one jump";
  // Longer than the 200 ms animation, so it has settled whatever step the loop stopped at.
  tester.pumpFor(250);
  EXPECT_EQ(background(), dark);
}

TEST_F(MyAppTest, NothingRememberedStaysLight) {
  show();
  // The condition never holds, so this waits the full 300 ms on purpose: a mode that arrived late
  // from the store would have time to show.
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  tester.pumpFor(250);
  EXPECT_EQ(darkMode().mode, ThemeMode::light);
  EXPECT_EQ(background(), ThemeBrenmoor::instance().light().scaffoldBackgroundColor);
}

TEST_F(MyAppTest, ABatchGoesOnUndisturbedWhileTheModeChanges) {
  sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
  sandbox.setBound(1);  // one at a time, so the batch is still under way at the toggle
  testsupport::FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.3});
  show();
  QStringList urls;
  QStringList photos;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
    photos << batchtest::photo(sandbox, QString::fromLatin1(name));
    urls << QUrl::fromLocalFile(photos.back()).toString(QUrl::FullyEncoded);
  }
  testsupport::StdoutCapture console;
  toolkit::Element& target = tester.elementOfType<toolkit::DropTarget>();
  tester.dragEnter(target, urls);
  ASSERT_TRUE(tester.drop(target, urls));
  tester.pump();
  ProcessPageState* const before = &page();
  ASSERT_EQ(before->remainingCount, 3);

  darkMode().toggleMode();
  tester.pumpFor(250);
  EXPECT_EQ(frame().themeMode, ThemeMode::dark);
  EXPECT_EQ(&page(), before) << "the page was rebuilt from scratch";
  EXPECT_GT(page().remainingCount, 0);

  ASSERT_TRUE(testsupport::pumpEventsUntil(
      [&] {
        tester.pump();
        return page().remainingCount == 0;
      },
      std::chrono::seconds(60)));
  const QStringList lines = batchtest::runnerLines(console.take());
  EXPECT_EQ(lines.filter(QStringLiteral("OUT: ")).size(), 3) << lines.join('\n').toStdString();
  EXPECT_EQ(rembg.calls().size(), 3);
}

}  // namespace
