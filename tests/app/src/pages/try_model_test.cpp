// "Try another model" on a results tile, on a real working screen (offscreen,
// in an engine over a real window): the try is a run of a stand-in tool with
// the real exiftool, its result going to the tile it was tried on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "app/src/batch/process_models.h"
#include "app/src/pages/process_page.h"
#include "app/widgets/zr_text_button.h"
#include "harness/working_screen_harness.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/app/src/pages/screen_finders.h"
#include "tests/support/engine_harness.h"
#include "tests/support/event_pump.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/material/context_menu_area.h"
#include "toolkit/material/dropdown_button.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/text.h"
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

const QString kChosen = QStringLiteral("isnet-general-use");

class TryModelTest : public testing::Test {
 protected:
  void SetUp() override {
    sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
    app.engine.runApp(harness::workingScreen());
    app.tester.window().show();
    app.tester.window().activateWindow();
    app.tester.pump();
  }
  RenderTester& tester() { return app.tester; }
  ProcessPageState& page() { return screen.page(); }
  // Waits for the run under way to end with its outcome, and for every shown
  // cut-out to be judged.
  void finish() {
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
  // A drop's run of `paths` to its end, then the grid shown.
  void runAndShow(const QStringList& paths) {
    ASSERT_TRUE(screen.dropPaths(paths));
    finish();
    if (!page().showingResults) page().ON_ShowResults(true);
    tester().pump();
  }
  QStringList texts() { return screenfind::texts(tester()); }
  toolkit::Element* button(const QString& label) { return screenfind::textButton(tester(), label); }
  // The model the chooser shows.
  QString chooserModel() {
    const auto found = tester().elementsOfType<toolkit::DropdownButton<QString>>();
    if (found.size() != 1) return {};
    return static_cast<const toolkit::DropdownButton<QString>&>(found.front()->widget())
        .options()
        .value;
  }
  // Opens the menu of the tile at grid position `index` with the Menu key, as
  // a person would on the focused tile.
  QMenu* openMenu(int index) {
    tester().pump();
    const std::vector<toolkit::Element*> tiles =
        tester().elementsOfType<toolkit::ContextMenuArea>();
    if (index >= static_cast<int>(tiles.size())) return nullptr;
    toolkit::Element& tile = *tiles[static_cast<std::size_t>(index)];
    QWidget* well = RenderTester::qwidgetOf(*ElementFinder::firstBelow<toolkit::InkWell>(tile));
    well->setFocus(Qt::OtherFocusReason);
    tester().key(Qt::Key_Menu);
    return static_cast<toolkit::ContextMenuHost&>(*RenderTester::qwidgetOf(tile)).openMenu();
  }
  static QAction* action(const QMenu& menu, const QString& label) {
    for (QAction* each : menu.actions()) {
      if (each->text() == label) return each;
    }
    return nullptr;
  }
  static QStringList labels(const QMenu& menu) {
    QStringList shown;
    for (const QAction* each : menu.actions()) shown << each->text();
    return shown;
  }
  // The submenu of "Try another model" in `menu`.
  static QMenu* tryMenu(const QMenu& menu) {
    QAction* entry = action(menu, QStringLiteral("Try another model"));
    return entry ? entry->menu() : nullptr;
  }
  // Chooses `label` in the menu of the tile at `index` (in its "Try another
  // model" submenu when `inTry`): false when it is not there or disabled.
  bool choose(int index, const QString& label, bool inTry) {
    QMenu* menu = openMenu(index);
    if (!menu) return false;
    QMenu* in = inTry ? tryMenu(*menu) : menu;
    QAction* chosen = in ? action(*in, label) : nullptr;
    const bool enabled = chosen && chosen->isEnabled();
    if (enabled) chosen->trigger();
    menu->close();
    tester().pump();
    testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(20));
    tester().pump();
    return enabled;
  }
  // The models the runs of the stand-in were given, in no order.
  QStringList modelsRun(const FakeRembg& rembg) {
    QStringList models;
    for (const QStringList& call : rembg.calls()) {
      const qsizetype at = call.indexOf(QStringLiteral("-m"));
      if (at >= 0 && at + 1 < call.size()) models << call[at + 1];
    }
    models.sort();
    return models;
  }

  ToolSandbox sandbox;
  EngineHarness app;
  harness::WorkingScreenDriver screen{app.tester};
  StdoutCapture console;
};

TEST_F(TryModelTest, TheMenuOffersTheOtherModelsInTheChoosersOrder) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  runAndShow({photo(sandbox, QStringLiteral("trip/a.jpg"))});
  QMenu* menu = openMenu(0);
  ASSERT_NE(menu, nullptr);
  QMenu* models = tryMenu(*menu);
  ASSERT_NE(models, nullptr);
  QStringList expected;
  for (const auto& [name, description] : processModels()) {
    if (name != kChosen) expected << name;
  }
  ASSERT_EQ(expected.size(), 6);
  EXPECT_EQ(labels(*models), expected);
  for (const QAction* each : models->actions())
    EXPECT_TRUE(each->isEnabled()) << each->text().toStdString();
  EXPECT_EQ(labels(*menu).filter(QStringLiteral("'s result")), QStringList())
      << "one model tried so far: nothing to switch to";
  menu->close();
}

// A try that succeeds and one that fails: either way the tile shows it, and
// the earlier result stays a switch away.
struct TryCase {
  const char* name;
  const char* model;
  bool fails;
};

void PrintTo(const TryCase& each, std::ostream* out) {
  *out << each.name;
}

class TryOutcomeTest : public TryModelTest, public testing::WithParamInterface<TryCase> {};

TEST_P(TryOutcomeTest, TheTryShowsOnItsTileAndTheEarlierResultIsASwitchAway) {
  const TryCase& tried = GetParam();
  const QString model = QString::fromLatin1(tried.model);
  FakeRembg rembg(sandbox, QStringLiteral("bin"),
                  {.failWhenArgumentsHold = tried.fails ? QByteArray("silueta") : QByteArray(),
                   .errorMessage = "out of memory"});
  const QString a = photo(sandbox, QStringLiteral("trip/a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("trip/b.jpg"));
  runAndShow({a, b});
  ASSERT_EQ(page().results.count(), 2);
  const int at =
      QFileInfo(page().results.at(0).photo()).fileName() == QStringLiteral("a.jpg") ? 0 : 1;
  const QString first = page().results.at(at).cutout();
  ASSERT_TRUE(QFileInfo::exists(first));

  ASSERT_TRUE(choose(at, model, true));
  finish();
  // No new tile: the tried one changed, and the chooser kept its model.
  ASSERT_EQ(page().results.count(), 2);
  const GridEntry& entry = page().results.at(at);
  EXPECT_EQ(entry.photo(), a);
  EXPECT_EQ(entry.model(), model);
  EXPECT_EQ(page().selectedModel, kChosen);
  EXPECT_EQ(chooserModel(), kChosen);
  EXPECT_EQ(modelsRun(rembg), (QStringList{kChosen, kChosen, model}));
  const QStringList lines = runnerLines(console.take());
  EXPECT_EQ(lines.filter(QStringLiteral("IN: ") + a).size(), 2) << "the drop's run and the try";
  EXPECT_EQ(lines.filter(QStringLiteral("OUT: ") + a).size(), 2);
  ASSERT_TRUE(page().lastRun.has_value());
  EXPECT_EQ(page().lastRun->photos, 1);
  if (tried.fails) {
    EXPECT_TRUE(entry.failed());
    EXPECT_TRUE(texts().contains(QStringLiteral("Failed")));
    EXPECT_TRUE(texts().filter(QStringLiteral("out of memory")).size() >= 1)
        << "the reason shows on the tile";
    ASSERT_EQ(page().lastRun->failures.size(), 1u);
    EXPECT_EQ(page().lastRun->failures[0].path, a);
  } else {
    // Beside the photo, in the model's folder, with the photo's camera tags.
    const QFileInfo made(entry.cutout());
    EXPECT_EQ(made.absolutePath(), QDir(QFileInfo(a).absolutePath()).filePath(model));
    EXPECT_TRUE(made.exists());
    EXPECT_EQ(testsupport::exif::read(entry.cutout(), kCameraTags.keys()), kCameraTags);
    EXPECT_TRUE(entry.cutoutRead());
    EXPECT_FALSE(entry.cutoutThumbnail().isNull());
    EXPECT_TRUE(entry.doubtful()) << "the new cut-out is judged as any";
    EXPECT_EQ(texts().filter(QStringLiteral("Removed almost nothing")).size(), 2);
    EXPECT_EQ(page().lastRun->doubtful, 1);
    EXPECT_EQ(texts().filter(QStringLiteral("1 looks doubtful")).size(), 1);
    EXPECT_TRUE(page().lastRun->failures.empty());
  }
  EXPECT_EQ(page().results.at(1 - at).model(), kChosen) << "the other tile is untouched";

  // The menu offers the earlier result; it shows as it was.
  QMenu* menu = openMenu(at);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(labels(*menu).filter(QStringLiteral("'s result")),
            QStringList{QStringLiteral("Show %1's result").arg(kChosen)});
  EXPECT_FALSE(labels(*tryMenu(*menu)).contains(model)) << "the shown model is not offered";
  EXPECT_TRUE(labels(*tryMenu(*menu)).contains(kChosen));
  menu->close();
  ASSERT_TRUE(choose(at, QStringLiteral("Show %1's result").arg(kChosen), false));
  EXPECT_EQ(page().results.at(at).model(), kChosen);
  EXPECT_EQ(page().results.at(at).cutout(), first);
  EXPECT_FALSE(page().results.at(at).failed());
  EXPECT_FALSE(page().results.at(at).cutoutThumbnail().isNull());
  menu = openMenu(at);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(labels(*menu).filter(QStringLiteral("'s result")),
            QStringList{QStringLiteral("Show %1's result").arg(model)});
  menu->close();
  ASSERT_TRUE(choose(at, QStringLiteral("Show %1's result").arg(model), false));
  EXPECT_EQ(page().results.at(at).model(), model);
  EXPECT_EQ(page().results.at(at).failed(), tried.fails);
  EXPECT_EQ(texts().filter(QStringLiteral("Removed almost nothing")).size(), tried.fails ? 1 : 2);
  EXPECT_EQ(texts().contains(QStringLiteral("Failed")), tried.fails);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, TryOutcomeTest,
                         testing::Values(TryCase{"Succeeds", "u2net", false},
                                         TryCase{"Fails", "silueta", true}),
                         [](const testing::TestParamInfo<TryCase>& each) {
                           return std::string(each.param.name);
                         });

TEST_F(TryModelTest, WhileARunIsBusyNoModelCanBeTried) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 1.5});
  runAndShow({photo(sandbox, QStringLiteral("trip/a.jpg"))});

  // A drop's run, then a try: while either runs, every model is disabled,
  // and switching stays possible.
  for (const bool byTry : {false, true}) {
    SCOPED_TRACE(byTry ? "a try" : "a drop");
    if (byTry) {
      ASSERT_TRUE(choose(page().results.count() - 1, QStringLiteral("u2netp"), true));
    } else {
      ASSERT_TRUE(screen.dropPaths({photo(sandbox, QStringLiteral("more/b.jpg"))}));
    }
    tester().pump();
    ASSERT_GT(page().remainingCount, 0);
    QMenu* menu = openMenu(page().results.count() - 1);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(tryMenu(*menu), nullptr);
    EXPECT_EQ(tryMenu(*menu)->actions().size(), 6);
    for (const QAction* each : tryMenu(*menu)->actions())
      EXPECT_FALSE(each->isEnabled()) << each->text().toStdString();
    EXPECT_TRUE(action(*menu, QStringLiteral("Show photo"))->isEnabled());
    menu->close();
    // Nor is a try asked for directly taken.
    page().ON_TryModel(page().results.at(page().results.count() - 1).id(), QStringLiteral("u2net"));
    finish();
    EXPECT_FALSE(modelsRun(rembg).contains(QStringLiteral("u2net"))) << "no run started";
    menu = openMenu(page().results.count() - 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(tryMenu(*menu)->actions().front()->isEnabled()) << "idle again";
    menu->close();
  }
}

TEST_F(TryModelTest, ClearedWhileItsTryRunsTheTileStaysGone) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 1});
  const QString a = photo(sandbox, QStringLiteral("trip/a.jpg"));
  runAndShow({a});
  ASSERT_TRUE(choose(0, QStringLiteral("u2net"), true));
  ASSERT_GT(page().remainingCount, 0);
  ASSERT_NE(button(QStringLiteral("Clear")), nullptr);
  tester().tap(*button(QStringLiteral("Clear")));
  EXPECT_TRUE(page().results.empty());

  finish();
  // Its thumbnail would come after the run: give it the time to.
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(300));
  tester().pump();
  EXPECT_TRUE(page().results.empty());
  EXPECT_TRUE(texts().contains(QStringLiteral("No results yet: drop photos here.")));
  EXPECT_TRUE(QFileInfo::exists(QFileInfo(a).absolutePath() + QStringLiteral("/u2net/a.png")))
      << "the run itself went to its end";
  EXPECT_EQ(page().lastRun->photos, 1);
  EXPECT_EQ(page().lastRun->doubtful, 0);
}

}  // namespace
