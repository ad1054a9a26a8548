// How a run went, on a real working screen (offscreen, in an engine over a
// real window): the outcome under the drop zone, the failure list, the
// question when the window closes while photos run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>

#include "app/src/pages/process_page.h"
#include "app/widgets/zr_text_button.h"
#include "harness/working_screen_harness.h"
#include "tests/app/src/batch/batch_test_support.h"
#include "tests/app/src/pages/screen_finders.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/fixtures.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/url_recorder.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/plugins/clipboard.h"
#include "toolkit/qt/focus_ring.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace batchtest;
using testsupport::EngineHarness;
using testsupport::FakeRembg;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::BuildContext;
using toolkit::WidgetRef;

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RunOutcomeTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    sandbox.setPath({QStringLiteral("bin"), testsupport::realExiftoolFolder()});
    app.engine.runApp(harness::workingScreen(GetParam()));
    app.tester.pump();
  }
  toolkit::testkit::RenderTester& tester() { return app.tester; }
  ProcessPageState& page() { return screen.page(); }
  bool drop(const QStringList& paths) { return screen.dropPaths(paths); }
  bool waitUntilIdle() { return screen.waitUntilIdle(std::chrono::seconds(60), true); }
  // Every text the screen shows.
  QStringList texts() { return screenfind::texts(tester()); }
  toolkit::Element* button(const QString& label) { return screenfind::textButton(tester(), label); }

  // The focusable area of a text button.
  QWidget* area(const QString& label) {
    // Null both when the button is missing and when it has no InkWell. The well's widget, not the
    // button's own, is what the focus checks compare with.
    toolkit::Element* found = button(label);
    if (!found) return nullptr;
    toolkit::Element* well = toolkit::testkit::ElementFinder::firstBelow<toolkit::InkWell>(*found);
    return well ? toolkit::testkit::RenderTester::qwidgetOf(*well) : nullptr;
  }
  // False for a null widget and for one without a ring too. A test that expects no ring must
  // therefore first make sure that the widget exists.
  static bool ringShown(QWidget* widget) {
    const toolkit::FocusRing* ring = widget ? toolkit::FocusRing::of(*widget) : nullptr;
    return ring && ring->isShown();
  }
  // A finished run with one failed photo, the window shown.
  QString runWithAFailure() {
    // The caller must already have a FakeRembg that fails on broken.jpg, or the run has no failure
    // to show. The checks are EXPECTs because an ASSERT cannot be used in a function that returns
    // a value. The result is the full path of the broken file.
    const QString a = photo(sandbox, QStringLiteral("trip/a.jpg"));
    const QString broken = sandbox.writeFile(QStringLiteral("trip/broken.jpg"), "not a photo");
    EXPECT_TRUE(drop({a, broken}));
    EXPECT_TRUE(waitUntilIdle());
    tester().window().show();
    tester().window().activateWindow();
    tester().pump();
    return broken;
  }

  // The sandbox is declared first and so destroyed last, after the app that works in it; the
  // driver goes before the app whose tester it was given.
  ToolSandbox sandbox;
  EngineHarness app;
  harness::WorkingScreenDriver screen{app.tester};
  StdoutCapture console;
};

TEST_P(RunOutcomeTest, ARunWithAFailedPhotoSaysSoAndListsItsReason) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"),
                  {.failWhenArgumentsHold = "broken.jpg",
                   .errorMessage = "cannot identify image file 'broken.jpg'"});
  const QString a = photo(sandbox, QStringLiteral("trip/a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("trip/b.jpg"));
  const QString broken = sandbox.writeFile(QStringLiteral("trip/broken.jpg"), "not a photo");
  ASSERT_TRUE(drop({a, broken, b}));
  ASSERT_TRUE(waitUntilIdle());

  EXPECT_TRUE(texts().contains(QStringLiteral("Drop images here"))) << "the zone keeps its text";
  const QStringList summary = texts().filter(QStringLiteral("2 of 3 photos done in "));
  ASSERT_EQ(summary.size(), 1) << texts().join(QLatin1Char('|')).toStdString();
  // (Followed, once the cut-outs are judged, by how many look doubtful.)
  EXPECT_TRUE(summary.first().contains(QStringLiteral(". 1 failed.")));

  // The result folder opens in the file manager.
  testsupport::UrlRecorder opened({QStringLiteral("file")});
  ASSERT_NE(button(QStringLiteral("Open folder")), nullptr);
  tester().tap(*button(QStringLiteral("Open folder")));
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return !opened.urls.isEmpty(); }));
  EXPECT_EQ(
      opened.urls,
      QStringList{
          QUrl::fromLocalFile(sandbox.path(QStringLiteral("trip/isnet-general-use"))).toString()});

  // Each failed photo with its reason, and the list to copy.
  ASSERT_NE(button(QStringLiteral("Show failures")), nullptr);
  tester().tap(*button(QStringLiteral("Show failures")));
  EXPECT_TRUE(texts().contains(QStringLiteral("1 photo failed")));
  const QString reason = QStringLiteral(
      "rembg cannot read this file as an image (cannot identify image file 'broken.jpg')");
  EXPECT_TRUE(texts().contains(QStringLiteral("broken.jpg: ") + reason));
  tester().tap(*button(QStringLiteral("Copy list")));
  EXPECT_EQ(toolkit::Clipboard::text(), broken + QStringLiteral(": ") + reason);
  tester().tap(*button(QStringLiteral("Close")));
  EXPECT_TRUE(texts().contains(QStringLiteral("Drop images here")));

  // The next drop takes the outcome away.
  ASSERT_TRUE(drop({a}));
  tester().pump();
  EXPECT_TRUE(texts().filter(QStringLiteral(" photos done in ")).isEmpty());
  ASSERT_TRUE(waitUntilIdle());
}

// Without failures the wording changes from "2 of 3 photos" to "All 2 photos", and "None failed."
// is said outright. "Show failures" goes, while "Open folder" stays.
TEST_P(RunOutcomeTest, ARunWithoutFailuresSaysSoJustAsClearly) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  const QString a = photo(sandbox, QStringLiteral("a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("b.jpg"));
  ASSERT_TRUE(drop({a, b}));
  ASSERT_TRUE(waitUntilIdle());
  const QStringList summary = texts().filter(QStringLiteral("All 2 photos done in "));
  ASSERT_EQ(summary.size(), 1) << texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(summary.first().contains(QStringLiteral(". None failed.")));
  EXPECT_EQ(button(QStringLiteral("Show failures")), nullptr);
  EXPECT_NE(button(QStringLiteral("Open folder")), nullptr);
}

TEST_P(RunOutcomeTest, ClosingWhilePhotosRunAsksAndStoppingLeavesNothingBehind) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 60, .writesPartialFirst = true});
  sandbox.setBound(2);
  const QString a = photo(sandbox, QStringLiteral("trip/a.jpg"));
  const QString b = photo(sandbox, QStringLiteral("trip/b.jpg"));
  const QString c = photo(sandbox, QStringLiteral("trip/c.jpg"));
  ASSERT_TRUE(drop({a, b, c}));
  QWidget& window = tester().window();
  window.show();
  QTimer look;  // the tools' start wakes no event loop: look often
  look.start(5);
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return rembg.calls().size() == 2; },
                                           std::chrono::seconds(20)));

  // Closing asks first, and "Keep working" keeps everything as it was.
  EXPECT_FALSE(window.close());
  tester().pump();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(texts().contains(QStringLiteral("3 photos are still being processed.")));
  tester().tap(*button(QStringLiteral("Keep working")));
  EXPECT_FALSE(texts().contains(QStringLiteral("3 photos are still being processed.")));
  EXPECT_GT(rembg.running(), 0);

  // "Stop and quit" ends the tools, tidies up, then closes the window.
  EXPECT_FALSE(window.close());
  tester().pump();
  tester().tap(*button(QStringLiteral("Stop and quit")));
  ASSERT_TRUE(
      testsupport::pumpEventsUntil([&] { return !window.isVisible(); }, std::chrono::seconds(20)));
  EXPECT_TRUE(rembg.noneRunningWithin());
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("trip/isnet-general-use"))))
      << "no half-written cut-out and no empty folder made by the run";
  EXPECT_EQ(rembg.calls().size(), 2) << "no photo started after the stop";
}

TEST_P(RunOutcomeTest, AQuitAskedWhileARunEndsQuitsWhenItEnds) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 1});
  ASSERT_TRUE(drop({photo(sandbox, QStringLiteral("a.jpg"))}));
  QWidget& window = tester().window();
  window.show();
  tester().pump();
  EXPECT_FALSE(window.close());
  tester().pump();
  ASSERT_TRUE(texts().contains(QStringLiteral("1 photo is still being processed.")));
  // Nobody answers: the run ends first, and the program does as it was asked.
  ASSERT_TRUE(
      testsupport::pumpEventsUntil([&] { return !window.isVisible(); }, std::chrono::seconds(30)));
  EXPECT_TRUE(QFileInfo::exists(sandbox.path(QStringLiteral("isnet-general-use/a.png"))))
      << "the photo that ran is done";
}

TEST_P(RunOutcomeTest, StopEndsTheRunKeepsWhatWasThereAndTellsTheStopped) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 60, .writesPartialFirst = true});
  struct Way {
    const char* what;
    std::function<void()> stop;
  };
  const Way ways[] = {
      {"the line's Stop", [&] { tester().tap(*button(QStringLiteral("Stop"))); }},
      {"Esc on the zone",
       [&] {
         toolkit::Element* well =
             toolkit::testkit::ElementFinder::firstBelow<toolkit::InkWell>(screen.dropZone());
         ASSERT_NE(well, nullptr);
         QWidget* zone = toolkit::testkit::RenderTester::qwidgetOf(*well);
         zone->setFocus(Qt::TabFocusReason);
         tester().key(Qt::Key_Escape);
       }},
  };
  QWidget& window = tester().window();
  window.show();
  window.activateWindow();
  QTimer look;  // the tools' start wakes no event loop: look often
  look.start(5);
  // Two at once, three photos: a and b are cut when the stop comes, c waits.
  sandbox.setBound(2);
  qsizetype calls = 0;
  int round = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    const QString folder = QStringLiteral("trip %1/").arg(round++);
    const QString a = photo(sandbox, folder + QStringLiteral("a.jpg"));
    const QString b = photo(sandbox, folder + QStringLiteral("b.jpg"));
    const QString c = photo(sandbox, folder + QStringLiteral("c.jpg"));
    // What an earlier run made of a stays whole.
    const QString earlier = sandbox.writeFile(folder + QStringLiteral("isnet-general-use/a.png"),
                                              testsupport::tinyPng());
    const QByteArray before = readAll(earlier);
    ASSERT_TRUE(drop({a, b, c}));
    calls += 2;
    ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return rembg.calls().size() == calls; },
                                             std::chrono::seconds(20)));
    tester().pump();
    ASSERT_NE(button(QStringLiteral("Stop")), nullptr);
    way.stop();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(window.isVisible()) << "a stop is not a quit";
    EXPECT_TRUE(rembg.noneRunningWithin());
    EXPECT_EQ(rembg.calls().size(), calls) << "c never started";
    EXPECT_EQ(readAll(earlier), before);
    EXPECT_EQ(QDir(sandbox.path(folder + QStringLiteral("isnet-general-use")))
                  .entryList(QDir::Files | QDir::Hidden),
              QStringList{"a.png"})
        << "nothing half written";
    EXPECT_EQ(texts().filter(QStringLiteral("0 of 3 photos done in ")).size(), 1)
        << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts().filter(QStringLiteral(" 3 stopped.")).size(), 1);
    EXPECT_TRUE(texts().filter(QStringLiteral("failed")).isEmpty());
  }
}

TEST_P(RunOutcomeTest, StopDuringAFolderWalkEndsItAndStartsNothing) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"));
  photo(sandbox, QStringLiteral("trip/a.jpg"));
  page().ON_PathsGiven({sandbox.path(QStringLiteral("trip"))});
  // Before the walk on its worker can answer.
  ASSERT_TRUE(page().walkingFolders);
  page().ON_Stop();
  tester().pump();
  EXPECT_FALSE(page().walkingFolders);
  EXPECT_TRUE(texts().contains(QStringLiteral("Drop images here")));
  // The walk's answer comes and starts nothing.
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(500));
  EXPECT_EQ(page().remainingCount, 0);
  EXPECT_TRUE(rembg.calls().isEmpty());
}

// Nothing was dropped, so no question comes up: close() returns true, where in a running batch it
// returns false because the window refuses.
TEST_P(RunOutcomeTest, ClosingWhenIdleClosesAtOnce) {
  QWidget& window = tester().window();
  window.show();
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

// After the first setFocus only Return and Tab are used, so every later focus change has to come
// from the screen itself.
TEST_P(RunOutcomeTest, FromTheKeyboardTheFailureListTakesTheFocusAndGivesItBack) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.failWhenArgumentsHold = "broken.jpg"});
  const QString broken = runWithAFailure();
  QWidget* showFailures = area(QStringLiteral("Show failures"));
  ASSERT_NE(showFailures, nullptr);
  // The reason given is Tab, so that the focus counts as reached by keyboard.
  showFailures->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), showFailures);

  tester().key(Qt::Key_Return);
  tester().pump();
  ASSERT_TRUE(texts().contains(QStringLiteral("1 photo failed")));
  QWidget* copy = area(QStringLiteral("Copy list"));
  EXPECT_EQ(QApplication::focusWidget(), copy) << "the panel's first button has the focus";
  EXPECT_TRUE(ringShown(copy)) << "and shows it, the keyboard leading";
  tester().key(Qt::Key_Return);
  // The list starts with the full path of the broken photo, which shows that Return really pressed
  // "Copy list".
  EXPECT_TRUE(toolkit::Clipboard::text().startsWith(broken));

  tester().key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), area(QStringLiteral("Close")));
  tester().key(Qt::Key_Return);
  tester().pump();
  EXPECT_FALSE(texts().contains(QStringLiteral("1 photo failed")));
  // The button is looked up anew: the widget behind showFailures may be gone after the list was
  // open, so the old pointer must not be used here.
  EXPECT_EQ(QApplication::focusWidget(), area(QStringLiteral("Show failures")))
      << "closing gives the focus back to the button that opened the list";
  EXPECT_TRUE(ringShown(QApplication::focusWidget()));
}

// The tool sleeps for 60 seconds, so the photo is still running when the window is asked to close.
TEST_P(RunOutcomeTest, QuittingFromTheKeyboardRingsKeepWorking) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.sleepSeconds = 60});
  ASSERT_TRUE(drop({photo(sandbox, QStringLiteral("a.jpg"))}));
  QWidget& window = tester().window();
  window.show();
  window.activateWindow();
  tester().pump();
  // A shortcut such as Ctrl+Q: a key press that no ringed control receives.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier);
  // Sent to the window itself, so no button handles it. It only makes the keyboard the last input
  // used, and close() below then stands for what the shortcut would bring about.
  QApplication::sendEvent(&window, &press);
  EXPECT_FALSE(window.close());
  tester().pump();
  QWidget* keepWorking = area(QStringLiteral("Keep working"));
  ASSERT_NE(keepWorking, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), keepWorking);
  EXPECT_TRUE(ringShown(keepWorking));
  // Ends the run too, so the sleeping tool is stopped before the fixture is taken down.
  tester().tap(*button(QStringLiteral("Stop and quit")));
  ASSERT_TRUE(
      testsupport::pumpEventsUntil([&] { return !window.isVisible(); }, std::chrono::seconds(20)));
}

// The counterpart to the keyboard test: the same panel opened by a tap gives its first button the
// focus just the same, and only the ring differs.
TEST_P(RunOutcomeTest, WithTheMouseTheFailureListTakesTheFocusWithoutARing) {
  FakeRembg rembg(sandbox, QStringLiteral("bin"), {.failWhenArgumentsHold = "broken.jpg"});
  runWithAFailure();
  tester().tap(*button(QStringLiteral("Show failures")));
  tester().pump();
  QWidget* copy = area(QStringLiteral("Copy list"));
  // Needed before the last check, since ringShown(nullptr) is false and a missing button would
  // pass as one without a ring.
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), copy);
  EXPECT_FALSE(ringShown(copy)) << "pointer use shows no ring";
}

INSTANTIATE_TEST_SUITE_P(Modes, RunOutcomeTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& mode) {
                           // Gives names such as
                           // "Modes/RunOutcomeTest.ClosingWhenIdleClosesAtOnce/Light" instead of a
                           // bare index.
                           return mode.param ? "Dark" : "Light";
                         });

}  // namespace
