// The results grid on a real working screen (offscreen, in an engine over a
// real window), in both modes: fed by real runs of a stand-in tool, with the
// real exiftool, its thumbnails made on workers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

#include "app/src/pages/process_page.h"
#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/zr_text_button.h"
#include "harness/working_screen_harness.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/app/src/pages/screen_finders.h"
#include "tests/support/engine_harness.h"
#include "tests/support/event_pump.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/url_recorder.h"
#include "toolkit/material/context_menu_area.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/raw_image.h"
#include "toolkit/material/scroll_view.h"
#include "toolkit/material/text.h"
#include "toolkit/plugins/clipboard.h"
#include "toolkit/qt/context_menu_host.h"
#include "toolkit/testing/element_finder.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace batchtest;
using testsupport::EngineHarness;
using testsupport::FakeRembg;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::testkit::ElementFinder;
using toolkit::testkit::RenderTester;

class ResultsGridTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
    app.engine.runApp(harness::workingScreen(GetParam()));
    app.tester.window().show();
    app.tester.window().activateWindow();
    app.tester.pump();
  }
  RenderTester& tester() { return app.tester; }
  ProcessPageState& page() { return screen.page(); }
  // A run of `paths` to its end, every cut-out of it judged.
  void run(const QStringList& paths) {
    ASSERT_TRUE(screen.dropPaths(paths));
    ASSERT_TRUE(screen.waitUntilIdle(std::chrono::seconds(60), true));
    ASSERT_TRUE(testsupport::pumpEventsUntil([&] {
      for (int at = 0; at < page().results.count(); ++at) {
        const GridEntry& entry = page().results.at(at);
        if (!entry.cutout().isEmpty() && !entry.cutoutRead()) return false;
      }
      return true;
    }));
    tester().pump();
  }
  QStringList texts() { return screenfind::texts(tester()); }
  toolkit::Element* button(const QString& label) { return screenfind::textButton(tester(), label); }
  bool zoneShown() {
    for (toolkit::Element* element : tester().elementsOfType<ZRIcon>()) {
      if (static_cast<const ZRIcon&>(element->widget()).icon() == ZRIcons::cloudUpload) return true;
    }
    return false;
  }
  // The photos' names in the grid's order, as the model holds them.
  QStringList gridNames() {
    QStringList names;
    for (int at = 0; at < page().results.count(); ++at)
      names << QFileInfo(page().results.at(at).photo()).fileName();
    return names;
  }
  // The tiles built now, each by its context menu area, in grid order.
  std::vector<toolkit::Element*> tiles() {
    return tester().elementsOfType<toolkit::ContextMenuArea>();
  }
  static QWidget* tapArea(toolkit::Element& tile) {
    toolkit::Element* well = ElementFinder::firstBelow<toolkit::InkWell>(tile);
    return well ? RenderTester::qwidgetOf(*well) : nullptr;
  }
  int tileWithFocus() {
    const std::vector<toolkit::Element*> built = tiles();
    for (std::size_t at = 0; at < built.size(); ++at) {
      if (tapArea(*built[at]) == QApplication::focusWidget()) return static_cast<int>(at);
    }
    return -1;
  }
  static QStringList labels(const QMenu& menu) {
    QStringList shown;
    for (const QAction* action : menu.actions()) shown << action->text();
    return shown;
  }

  // Members are destroyed in reverse order. The driver goes before the app whose tester it was
  // given, and the sandbox outlives the app that works in it.
  ToolSandbox sandbox;
  EngineHarness app;
  harness::WorkingScreenDriver screen{app.tester};
  StdoutCapture console;
};

TEST_P(ResultsGridTest, TheGridTakesTheZonesPlaceWithEveryRunNewestFirstUntilCleared) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"),
                  {.failWhenArgumentsHold = "broken.jpg",
                   .errorMessage = "cannot identify image file 'broken.jpg'"});
  const QString a = photo(sandbox, QStringLiteral("trip/a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("trip/b.jpg"));
  const QString broken = sandbox.writeFile(QStringLiteral("trip/broken.jpg"), "not a photo");
  run({a, broken, b});

  // The stand-in's cut-out is one opaque pixel: it removed nothing, and the
  // outcome line counts both.
  const QStringList summary = texts().filter(QStringLiteral("2 of 3 photos done in "));
  ASSERT_EQ(summary.size(), 1) << texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(summary.first().endsWith(QStringLiteral(". 1 failed. 2 look doubtful.")));
  EXPECT_EQ(button(QStringLiteral("Close")), nullptr);
  ASSERT_NE(button(QStringLiteral("Show results")), nullptr);
  tester().tap(*button(QStringLiteral("Show results")));

  EXPECT_FALSE(zoneShown());
  // In the order given, whichever ended first.
  const QStringList firstRun = gridNames();
  EXPECT_EQ(firstRun, (QStringList{"a.jpg", "broken.jpg", "b.jpg"}));
  EXPECT_EQ(tiles().size(), 3u);
  const QStringList shown = texts();
  for (const char* name : {"a.jpg", "broken.jpg", "b.jpg"})
    EXPECT_TRUE(shown.contains(name)) << name;
  EXPECT_EQ(shown.filter(QStringLiteral("Removed almost nothing")).size(), 2);
  const QString reason = QStringLiteral(
      "rembg cannot read this file as an image (cannot identify image file 'broken.jpg')");
  EXPECT_TRUE(shown.contains(QStringLiteral("Failed")));
  EXPECT_TRUE(shown.contains(reason)) << "the failed tile tells why in its picture's place";
  // Whole, on hover and focus, however little of it the tile has room for.
  QStringList tooltips;
  for (toolkit::Element* well : tester().elementsOfType<toolkit::InkWell>()) {
    const QString tip = toolkit::testkit::RenderTester::qwidgetOf(*well)->toolTip();
    if (!tip.isEmpty()) tooltips << tip;
  }
  EXPECT_EQ(tooltips, QStringList{QStringLiteral("broken.jpg: ") + reason})
      << "only the failed tile has one";
  // Each cut-out on a checkerboard; the failed photo has no picture.
  const std::vector<toolkit::Element*> pictures = tester().elementsOfType<toolkit::RawImage>();
  ASSERT_EQ(pictures.size(), 2u);
  for (toolkit::Element* picture : pictures) {
    const auto& options = static_cast<const toolkit::RawImage&>(picture->widget()).options();
    ASSERT_TRUE(options.checkerboard.has_value());
    // Light and neutral in both modes: a dark subject shows on it.
    for (const toolkit::Color cell : {options.checkerboard->light, options.checkerboard->dark}) {
      EXPECT_GE(std::min({cell.r(), cell.g(), cell.b()}), 0.75f);
      EXPECT_EQ(cell.red8(), cell.green8());
      EXPECT_EQ(cell.green8(), cell.blue8());
    }
    EXPECT_NE(options.checkerboard->light, options.checkerboard->dark) << "a board, not a fill";
    EXPECT_FALSE(options.image.isNull());
    EXPECT_LE(std::max(options.image.width(), options.image.height()), 240);
  }

  // A drop on the grid is taken as on the zone; its run comes first.
  const QString c = photo(sandbox, QStringLiteral("more/c.jpg"));
  run({c});
  EXPECT_FALSE(zoneShown()) << "the grid stays";
  EXPECT_EQ(gridNames(), QStringList{"c.jpg"} + firstRun);
  EXPECT_EQ(texts().filter(QStringLiteral(". None failed. 1 looks doubtful.")).size(), 1)
      << "the outcome line counts its own run's";
  const QString newest = page().results.at(0).cutout();

  ASSERT_NE(button(QStringLiteral("Clear")), nullptr);
  tester().tap(*button(QStringLiteral("Clear")));
  EXPECT_TRUE(page().results.empty());
  EXPECT_TRUE(tiles().empty());
  EXPECT_TRUE(texts().contains(QStringLiteral("No results yet: drop photos here.")));
  EXPECT_TRUE(QFileInfo::exists(newest)) << "clearing forgets the results, not their files";
  tester().tap(*button(QStringLiteral("Close")));
  EXPECT_TRUE(zoneShown());
  EXPECT_EQ(button(QStringLiteral("Show results")), nullptr) << "nothing left to show";
}

// A photo whose picture cannot be read says so in its tile instead of
// waiting for ever.
TEST_P(ResultsGridTest, APhotoThatCannotBeReadSaysSoInItsTile) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  const QString broken = sandbox.writeFile(QStringLiteral("trip/broken.jpg"), "not a picture");
  run({broken});
  ASSERT_EQ(page().results.count(), 1);
  ASSERT_FALSE(page().results.at(0).cutout().isEmpty()) << "the tool made a cut-out of it";
  QTest::keyClick(&tester().window(), Qt::Key_R, Qt::ControlModifier);
  tester().pump();
  page().ON_TogglePhoto(page().results.at(0).id());
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] {
    tester().pump();
    return page().results.at(0).photoRead();
  }));
  tester().pump();
  EXPECT_TRUE(texts().contains(QStringLiteral("The photo cannot be read")))
      << texts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(texts().contains(QStringLiteral("…")));
}

TEST_P(ResultsGridTest, FromTheKeyboardATileOpensSwitchesAndOffersItsMenu) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  const QString a = photo(sandbox, QStringLiteral("trip/a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("trip/b.jpg"));
  run({a, b});
  const QString cutout = page().results.at(0).cutout();
  ASSERT_TRUE(QFileInfo::exists(cutout));

  // Ctrl+R shows the grid wherever the focus is, and Tab leads to the first
  // tile.
  QTest::keyClick(&tester().window(), Qt::Key_R, Qt::ControlModifier);
  tester().pump();
  ASSERT_FALSE(zoneShown());
  ASSERT_EQ(tiles().size(), 2u);
  for (int presses = 0; presses < 6 && tileWithFocus() < 0; ++presses) tester().key(Qt::Key_Tab);
  ASSERT_EQ(tileWithFocus(), 0);
  tester().key(Qt::Key_Right);
  EXPECT_EQ(tileWithFocus(), 1) << "the arrows go from tile to tile";
  tester().key(Qt::Key_Left);
  ASSERT_EQ(tileWithFocus(), 0);

  // Space shows the photo itself, and the cut-out again.
  tester().key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  EXPECT_TRUE(page().results.at(0).showingPhoto());
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] {
    tester().pump();
    for (toolkit::Element* picture : tester().elementsOfType<toolkit::RawImage>()) {
      if (!static_cast<const toolkit::RawImage&>(picture->widget()).options().checkerboard)
        return true;
    }
    return false;
  })) << "the photo shows, without a board under it";
  EXPECT_TRUE(texts().contains(QStringLiteral("Photo")));
  ASSERT_EQ(tileWithFocus(), 0) << "the tile keeps the focus";
  tester().key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  EXPECT_FALSE(page().results.at(0).showingPhoto());

  // Enter opens the cut-out in the desktop's viewer.
  testsupport::UrlRecorder opened({QStringLiteral("file")});
  tester().key(Qt::Key_Return);
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return !opened.urls.isEmpty(); }));
  EXPECT_EQ(opened.urls, QStringList{QUrl::fromLocalFile(cutout).toString()});

  // Shift+F10 and the Menu key open the tile's menu; "Copy path" copies.
  auto& host = static_cast<toolkit::ContextMenuHost&>(*RenderTester::qwidgetOf(*tiles()[0]));
  for (const int key : {int(Qt::Key_F10), int(Qt::Key_Menu)}) {
    SCOPED_TRACE(key);
    tester().key(key, key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
    QMenu* menu = host.openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(labels(*menu), (QStringList{"Show in folder", "Open photo", "Copy path", "Show photo",
                                          "Try another model"}));
    menu->close();
    tester().pump();
  }
  tester().key(Qt::Key_Menu);
  ASSERT_NE(host.openMenu(), nullptr);
  toolkit::Clipboard::setText(QString());
  for (QAction* action : host.openMenu()->actions()) {
    if (action->text() == QStringLiteral("Copy path")) action->trigger();
  }
  host.openMenu()->close();
  ASSERT_TRUE(testsupport::pumpEventsUntil([] { return !toolkit::Clipboard::text().isEmpty(); }));
  EXPECT_EQ(toolkit::Clipboard::text(), cutout);

  // Ctrl+R again gives the zone back.
  QTest::keyClick(&tester().window(), Qt::Key_R, Qt::ControlModifier);
  tester().pump();
  EXPECT_TRUE(zoneShown());
}

TEST_P(ResultsGridTest, WithTheMouseATileOpensAndItsMenuShowsThePhoto) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  const QString a = photo(sandbox, QStringLiteral("a.jpg"));
  run({a});
  tester().tap(*button(QStringLiteral("Show results")));
  ASSERT_EQ(tiles().size(), 1u);
  QWidget* area = tapArea(*tiles()[0]);
  ASSERT_NE(area, nullptr);

  testsupport::UrlRecorder opened({QStringLiteral("file")});
  tester().tap(*ElementFinder::firstBelow<toolkit::InkWell>(*tiles()[0]));
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return !opened.urls.isEmpty(); }));
  EXPECT_EQ(opened.urls,
            QStringList{QUrl::fromLocalFile(page().results.at(0).cutout()).toString()});

  // A right click opens the menu at the pointer; "Open photo" opens the
  // photo, "Show photo" switches the tile.
  auto& host = static_cast<toolkit::ContextMenuHost&>(*RenderTester::qwidgetOf(*tiles()[0]));
  const QPoint inside = area->rect().center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, inside, area->mapToGlobal(inside));
  QApplication::sendEvent(area, &click);
  ASSERT_NE(host.openMenu(), nullptr);
  for (QAction* action : host.openMenu()->actions()) {
    if (action->text() == QStringLiteral("Open photo")) action->trigger();
  }
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return opened.urls.size() == 2; }));
  EXPECT_EQ(opened.urls.last(), QUrl::fromLocalFile(a).toString());

  QApplication::sendEvent(area, &click);
  ASSERT_NE(host.openMenu(), nullptr);
  for (QAction* action : host.openMenu()->actions()) {
    if (action->text() == QStringLiteral("Show photo")) action->trigger();
  }
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return page().results.at(0).showingPhoto(); }));
}

INSTANTIATE_TEST_SUITE_P(Modes, ResultsGridTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& mode) {
                           // GoogleTest appends this name to the test's, as in
                           // "Modes/ResultsGridTest.WithTheMouseATileOpensAndItsMenuShowsThePhoto/Dark".
                           // The names must be unique and made of letters, digits or underscores.
                           return mode.param ? "Dark" : "Light";
                         });

}  // namespace
