// The working screen shown for real (offscreen), with real drops, real
// workers, a fake rembg and the real exiftool.
#include "app/src/pages/process_page.h"

#include <gtest/gtest.h>
#include <QFileInfo>

#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/zr_text.h"
#include "harness/working_screen_harness.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/app/src/pages/screen_finders.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/foundation/worker.h"
#include "toolkit/material/container.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/material/dropdown_button.h"
#include "toolkit/material/theme.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace batchtest;
using harness::fileUrl;
using testsupport::FakeRembg;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::BuildContext;
using toolkit::WidgetRef;
using toolkit::testkit::RenderTester;

class ProcessPageTest : public testing::Test {
 protected:
  void SetUp() override {
    sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
    tester.pumpWidget(harness::workingScreen());
  }
  ProcessPageState& page() { return screen.page(); }
  toolkit::Element& dropTarget() { return screen.dropZone(); }
  // What the drop zone shows: box colour, icon colour, status text and the
  // line under it.
  struct Look {
    toolkit::Color box;
    toolkit::Color icon;
    QString status;
    QString second;
    bool chooserEnabled;
  };
  Look look() {
    Look seen{};
    for (toolkit::Element* element : tester.elementsOfType<toolkit::Container>()) {
      const auto& options = static_cast<const toolkit::Container&>(element->widget()).options();
      if (options.decoration &&
          options.decoration->borderRadius == toolkit::BorderRadius::circular(10)) {
        seen.box = *options.decoration->color;
      }
    }
    for (toolkit::Element* element : tester.elementsOfType<ZRIcon>()) {
      const auto& icon = static_cast<const ZRIcon&>(element->widget());
      if (icon.icon() == ZRIcons::cloudUpload) seen.icon = *icon.options().color;
    }
    for (toolkit::Element* element : tester.elementsOfType<ZRText>()) {
      const auto& text = static_cast<const ZRText&>(element->widget());
      if (!text.style || text.style->color != toolkit::Colors::white) continue;
      (seen.status.isEmpty() ? seen.status : seen.second) = text.text;
    }
    seen.chooserEnabled = static_cast<const toolkit::DropdownButton<QString>&>(
                              tester.elementOfType<toolkit::DropdownButton<QString>>().widget())
                              .enabled();
    return seen;
  }
  bool dropFiles(const QStringList& urls) { return screen.dropUrls(urls); }
  bool waitUntilIdle() { return screen.waitUntilIdle(); }

  // The driver keeps hold of the tester and so is declared after it. Being first, the sandbox is
  // destroyed last, after the screen that uses its files.
  ToolSandbox sandbox;
  RenderTester tester;
  harness::WorkingScreenDriver screen{tester};
};

TEST_F(ProcessPageTest, FirstShowThenADragOverAndBack) {
  EXPECT_EQ(page().selectedModel, QStringLiteral("isnet-general-use"));
  const Look idle = look();
  EXPECT_EQ(idle.box, toolkit::Colors::blue);
  EXPECT_EQ(idle.icon, toolkit::Colors::white.withOpacity(0.4));
  EXPECT_EQ(idle.status, QStringLiteral("Drop images here"));
  EXPECT_TRUE(idle.chooserEnabled);

  EXPECT_TRUE(tester.dragEnter(dropTarget(), {fileUrl(QStringLiteral("/x/a.jpg"))}));
  tester.pump();
  EXPECT_TRUE(page().isDragging);
  // The whole look changes with the drag: the box turns slightly transparent and the icon goes
  // from 0.4 to full opacity.
  EXPECT_EQ(look().box, toolkit::Colors::blue.withOpacity(0.9));
  EXPECT_EQ(look().icon, toolkit::Colors::white);
  tester.dragLeave(dropTarget());
  tester.pump();
  EXPECT_FALSE(page().isDragging);
  EXPECT_EQ(look().box, toolkit::Colors::blue);
}

TEST_F(ProcessPageTest, ADropOfFiveFilesWithThreeImagesRunsThoseThreeWithTheChosenModel) {
  sandbox.setBound(1);  // one cut at a time
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.3});
  const QString a = photo(sandbox, QStringLiteral("in/a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("in/b é.jpg"));
  const QString c = photo(sandbox, QStringLiteral("in/c.jpg"));
  const QString notes = sandbox.writeFile(QStringLiteral("in/notes.txt"), "x");
  const QString clip = sandbox.writeFile(QStringLiteral("in/clip.mov"), "x");
  page().ON_ModelChanged(QStringLiteral("silueta"));
  tester.pump();

  StdoutCapture console;
  ASSERT_TRUE(dropFiles({fileUrl(a), fileUrl(notes), fileUrl(b), fileUrl(clip), fileUrl(c)}));
  EXPECT_EQ(page().remainingCount, 3) << "the photos' names are counted inside the drop";
  tester.pump();
  const Look busy = look();
  EXPECT_EQ(busy.box, toolkit::Colors::grey);
  EXPECT_EQ(busy.icon, toolkit::Colors::white);
  EXPECT_EQ(busy.status, QStringLiteral("3 Images left to process..."));
  EXPECT_FALSE(busy.chooserEnabled);
  EXPECT_FALSE(dropFiles({fileUrl(a)})) << "no drop while busy";

  ASSERT_TRUE(waitUntilIdle());
  EXPECT_TRUE(ranInOrder(runnerLines(console.take()), {a, b, c}));
  EXPECT_EQ(rembg.mostAtOnce(), 1);
  EXPECT_EQ(look().status, QStringLiteral("Drop images here"));
  EXPECT_TRUE(look().chooserEnabled);
  ASSERT_TRUE(page().lastRun);
  const QString summary = page().lastRun->summary();
  EXPECT_TRUE(summary.startsWith(QStringLiteral("All 3 photos done in ")) &&
              summary.endsWith(QStringLiteral(
                  " s. 2 items were left out: notes.txt is not a photo, clip.mov is not a photo.")))
      << summary.toStdString();
  for (const QString& name : {QStringLiteral("a"), QStringLiteral("b é"), QStringLiteral("c")}) {
    const QString result =
        sandbox.path(QStringLiteral("in/silueta/") + name + QStringLiteral(".png"));
    ASSERT_TRUE(QFileInfo(result).isFile()) << result.toStdString();
    EXPECT_EQ(testsupport::exif::read(result, kCameraTags.keys()), kCameraTags);
  }
  for (const QStringList& call : rembg.calls())
    EXPECT_EQ(call.mid(1, 2), (QStringList{"-m", "silueta"}));
}

// Sets the count directly without a run, so the text and colour depend on that number alone. 1 has
// its own singular wording, and 0 is the idle look.
TEST_F(ProcessPageTest, TheStatusCountsDownToOneThenIdle) {
  struct Case {
    int count;
    QString status;
    toolkit::Color box;
  };
  const Case cases[] = {{12, "12 Images left to process...", toolkit::Colors::grey},
                        {1, "1 Image left to process...", toolkit::Colors::grey},
                        {0, "Drop images here", toolkit::Colors::blue}};
  for (const Case& c : cases) {
    page().setState([&] { page().remainingCount = c.count; });
    tester.pump();
    EXPECT_EQ(look().status, c.status);
    EXPECT_EQ(look().box, c.box);
  }
}

TEST_F(ProcessPageTest, WhileRembgStartsASecondLineSaysSoAndTheZoneKeepsItsSize) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.5});
  // One at a time, so the count is seen between the first photo and the second.
  sandbox.setBound(1);
  const auto zoneSize = [&] {
    for (toolkit::Element* element : tester.elementsOfType<toolkit::Container>()) {
      const auto& options = static_cast<const toolkit::Container&>(element->widget()).options();
      if (options.decoration &&
          options.decoration->borderRadius == toolkit::BorderRadius::circular(10))
        return RenderTester::qwidgetOf(*element)->size();
    }
    return QSize();
  };
  const QSize idle = zoneSize();
  ASSERT_TRUE(idle.isValid());
  ASSERT_TRUE(dropFiles({fileUrl(photo(sandbox, QStringLiteral("a.jpg"))),
                         fileUrl(photo(sandbox, QStringLiteral("b.jpg")))}));
  tester.pump();
  // No worker was kept from an earlier run: the first photo waits for one.
  EXPECT_TRUE(page().startingTools);
  EXPECT_EQ(look().status, QStringLiteral("2 Images left to process..."));
  EXPECT_EQ(look().second, QStringLiteral("Starting rembg…"));
  EXPECT_EQ(zoneSize(), idle);
  // Gone with the first photo collected, the count going on.
  ASSERT_TRUE(testsupport::pumpEventsUntil(
      [&] {
        tester.pump();
        return page().remainingCount == 1;
      },
      std::chrono::seconds(30)));
  EXPECT_FALSE(page().startingTools);
  EXPECT_EQ(look().status, QStringLiteral("1 Image left to process..."));
  EXPECT_EQ(look().second, QString());
  EXPECT_EQ(zoneSize(), idle);
  ASSERT_TRUE(waitUntilIdle());
}

TEST_F(ProcessPageTest, ADragRefusedWhileBusySaysWhyOnTheZoneAndOnTheGrid) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.5});
  const QString a = photo(sandbox, QStringLiteral("a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("b.jpg"));
  const QString kBusy = QStringLiteral("Busy: drop again when this run ends");
  const auto shown = [&] {
    tester.pump();
    return screenfind::texts(tester);
  };
  ASSERT_TRUE(dropFiles({fileUrl(a)}));
  ASSERT_TRUE(waitUntilIdle());  // a result for the grid
  ASSERT_TRUE(dropFiles({fileUrl(b)}));
  EXPECT_FALSE(shown().contains(kBusy)) << "nothing refused yet";

  struct Place {
    const char* what;
    bool grid;
  };
  for (const Place place : {Place{"the zone", false}, Place{"the grid", true}}) {
    SCOPED_TRACE(place.what);
    page().ON_ShowResults(place.grid);
    tester.pump();
    // On the grid the drop target is the grid's own.
    toolkit::Element& target = tester.elementOfType<toolkit::DropTarget>();
    EXPECT_FALSE(tester.dragEnter(target, {fileUrl(a)}));
    EXPECT_TRUE(shown().contains(kBusy)) << shown().join('|').toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("Stop"))) << "the run can still be stopped";
    EXPECT_FALSE(tester.drop(target, {fileUrl(a)}));
    EXPECT_TRUE(shown().contains(kBusy)) << "a refused drop stays told";
  }
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_FALSE(shown().contains(kBusy)) << "the run's outcome takes its place";
  EXPECT_EQ(rembg.calls().size(), 2) << "nothing of the refused drops ran";
}

TEST_F(ProcessPageTest, ARunGoesOnToItsEndAfterThePageIsGone) {
  sandbox.setBound(1);  // one cut at a time
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.2});
  const QString a = photo(sandbox, QStringLiteral("a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("b.jpg"));
  StdoutCapture console;
  ASSERT_TRUE(dropFiles({fileUrl(a), fileUrl(b)}));
  tester.pumpWidget(harness::underTheApp(std::make_shared<ZRText>(QStringLiteral("elsewhere"))));
  // a runs first (first given), b second; once b's result is there, give its
  // metadata copy time to end.
  ASSERT_TRUE(testsupport::pumpEventsUntil(
      [&] { return QFileInfo(sandbox.path(QStringLiteral("isnet-general-use/b.png"))).isFile(); },
      std::chrono::seconds(60)));
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::seconds(3));
  EXPECT_TRUE(ranInOrder(runnerLines(console.take()), {a, b}));
  EXPECT_EQ(rembg.mostAtOnce(), 1);
}

TEST_F(ProcessPageTest, ADroppedFolderTreeRunsItsPhotosButNotAnEarlierRunsResults) {
  sandbox.setBound(1);  // one cut at a time
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.3});
  const QString a = photo(sandbox, QStringLiteral("trip/a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("trip/day 2/b.jpg"));
  const QString c = photo(sandbox, QStringLiteral("trip/day 2/c.jpg"));
  sandbox.writeFile(QStringLiteral("trip/notes.txt"), "x");
  // What an earlier run with another model left beside the photos.
  photo(sandbox, QStringLiteral("trip/u2net/a.jpg"));
  const QString loose = photo(sandbox, QStringLiteral("loose.jpg"));

  StdoutCapture console;
  ASSERT_TRUE(dropFiles({fileUrl(sandbox.path(QStringLiteral("trip"))), fileUrl(loose)}));
  EXPECT_FALSE(dropFiles({fileUrl(loose)})) << "no drop while the folder is walked";
  ASSERT_TRUE(testsupport::pumpEventsUntil(
      [&] {
        tester.pump();
        return !page().walkingFolders;
      },
      std::chrono::seconds(30)));
  EXPECT_EQ(page().remainingCount, 4);
  ASSERT_TRUE(waitUntilIdle());
  // In the order dropped, the folder walked in name order.
  EXPECT_TRUE(ranInOrder(runnerLines(console.take()), {a, b, c, loose}));
  EXPECT_EQ(rembg.mostAtOnce(), 1);
  EXPECT_EQ(rembg.calls().size(), 4);
}

// Everything a drop held that was left out is told with the outcome, each
// with why: a folder without photos, a file that is no photo, an address of
// no file here.
TEST_F(ProcessPageTest, EveryItemLeftOutOfADropIsToldWithWhy) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  sandbox.makeDir(QStringLiteral("empty"));
  const QString notes = sandbox.writeFile(QStringLiteral("notes.txt"), "x");
  const QString cat = photo(sandbox, QStringLiteral("cat.jpg"));

  StdoutCapture console;
  ASSERT_TRUE(dropFiles({fileUrl(sandbox.path(QStringLiteral("empty"))), fileUrl(notes),
                         fileUrl(cat), QStringLiteral("https://example.com/cat.jpg")}));
  ASSERT_TRUE(testsupport::pumpEventsUntil(
      [&] {
        tester.pump();
        return !page().walkingFolders;
      },
      std::chrono::seconds(30)));
  ASSERT_TRUE(waitUntilIdle());
  ASSERT_TRUE(page().lastRun);
  const QString summary = page().lastRun->summary();
  EXPECT_TRUE(summary.startsWith(QStringLiteral("The photo is done in ")) &&
              summary.endsWith(QStringLiteral(
                  " 3 items were left out: https://example.com/cat.jpg is not a file on this "
                  "computer, empty/ holds no photos, notes.txt is not a photo.")))
      << summary.toStdString();
  EXPECT_EQ(rembg.calls().size(), 1);
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("https:"))));
}

TEST_F(ProcessPageTest, GivenPathsAreTakenLikeADropAndRefusedWhileBusy) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.5});
  const QString a = photo(sandbox, QStringLiteral("in/a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("in/b.jpg"));
  // One photo and one text file, so the status shows 1 image, just as a drop of the two would.
  page().ON_PathsGiven({a, sandbox.writeFile(QStringLiteral("in/notes.txt"), "x")});
  tester.pump();
  EXPECT_EQ(look().status, QStringLiteral("1 Image left to process..."));
  page().ON_PathsGiven({b});
  page().ON_ChoosePhotos();  // would need a host's chooser: refused before asking
  page().ON_ChooseFolder();
  tester.pump();
  EXPECT_EQ(page().remainingCount, 1);
  ASSERT_TRUE(waitUntilIdle());
  EXPECT_EQ(rembg.calls().size(), 1);
  // The refused photo was not kept for later either: after the run is over there is still no
  // result for it.
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("in/isnet-general-use/b.png"))));
}

TEST_F(ProcessPageTest, AGivenFolderIsWalkedOnAWorkerWhileThePageRefusesMore) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  const QString a = photo(sandbox, QStringLiteral("trip/a.jpg"));
  const QString other = photo(sandbox, QStringLiteral("other.jpg"));
  page().ON_PathsGiven({sandbox.path(QStringLiteral("trip"))});
  // Nothing of the walk happened on this thread yet: no run, but busy.
  EXPECT_TRUE(page().walkingFolders);
  // The count stays 0 until the walk has found the photos, so the count alone cannot tell busy
  // from idle; walkingFolders has to be asked as well.
  EXPECT_EQ(page().remainingCount, 0);
  page().ON_PathsGiven({other});
  EXPECT_EQ(page().remainingCount, 0) << "a path given while walking is refused";
  ASSERT_TRUE(waitUntilIdle());
  // The single call is for the photo in the folder; the path given during the walk never reached
  // the tool.
  ASSERT_EQ(rembg.calls().size(), 1);
  EXPECT_TRUE(QFileInfo::exists(sandbox.path(QStringLiteral("trip/isnet-general-use/a.png"))));
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("isnet-general-use/other.png"))));
  // The source photo is still in its place after the run.
  EXPECT_TRUE(QFileInfo::exists(a));
}

TEST_F(ProcessPageTest, PhotosNamedInADropStartAtOnceAndEachRunsOnce) {
  // One at a time: the missing photo waits behind a, still counted when the drop returns.
  sandbox.setBound(1);
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 0.3});
  const QString a = photo(sandbox, QStringLiteral("in/a.jpg"));
  const QString gone = sandbox.path(QStringLiteral("in/gone.jpg"));
  StdoutCapture console;
  // The run takes the first first: a, whose tool takes a while.
  ASSERT_TRUE(dropFiles({fileUrl(a), fileUrl(gone), fileUrl(a)}));
  // The names alone decide: nothing is left to look at, so the run starts
  // inside the drop, a photo dropped twice counted once.
  EXPECT_FALSE(page().walkingFolders);
  EXPECT_EQ(page().remainingCount, 2);
  QStringList lines = runnerLines(console.take());
  EXPECT_EQ(lines.value(0), QStringLiteral("IN: ") + a)
      << "the first photo started inside the drop";
  StdoutCapture rest;
  ASSERT_TRUE(waitUntilIdle());
  lines += runnerLines(rest.take());
  EXPECT_EQ(lines.count(QStringLiteral("IN: ") + a), 1);
  // A photo that is not there is not dropped unseen: its run reports it.
  ASSERT_TRUE(page().lastRun);
  EXPECT_EQ(page().lastRun->photos, 2);
  EXPECT_EQ(page().lastRun->done, 1);
  ASSERT_EQ(page().lastRun->failures.size(), 1u);
  EXPECT_EQ(page().lastRun->failures[0].path, gone);
}

// Closing the window while a folder is walked: nothing runs yet, so the window
// closes at once, and the walk ends with it instead of reading on (a walk of
// the whole disk would outlive the program).
TEST_F(ProcessPageTest, ClosingWhileAFolderIsWalkedEndsTheWalk) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  // The root folder is large enough for the walk to be still under way when the close request
  // comes.
  page().ON_PathsGiven({QStringLiteral("/")});
  ASSERT_TRUE(page().walkingFolders);
  // True lets the window close; a walk on its own is no reason to hold it open.
  EXPECT_TRUE(page().ON_CloseRequested());
  EXPECT_TRUE(toolkit::waitForWorkerThreads(std::chrono::seconds(3)))
      << "the walk went on after the window closed";
  // Pumped after the workers have ended, so that a late result of the walk would have had its
  // chance to start a run before the calls are checked.
  tester.pump();
  EXPECT_TRUE(rembg.calls().isEmpty()) << "no run starts after the window closed";
}

}  // namespace
