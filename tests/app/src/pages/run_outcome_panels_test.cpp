// The outcome line and the failure list as a person sees them in the
// 700 x 560 window, in both modes: every text whole and inside the window,
// whatever the counts, and every failed photo within reach.
#include "app/src/pages/run_outcome_panels.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/theming/themes/theme_brenmoor.h"
#include "app/widgets/zr_text_button.h"
#include "tests/app/src/pages/screen_finders.h"
#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/scroll_view.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/scroll_view_widget.h"
#include "toolkit/qt/text_widget.h"
#include "toolkit/testing/render_tester.h"

namespace {

using toolkit::WidgetRef;
using toolkit::testkit::RenderTester;

// The texts shown below `root`. (TextWidget has no meta-object of its own:
// findChildren<TextWidget*> would take any widget.)
std::vector<toolkit::TextWidget*> texts(QWidget& root) {
  std::vector<toolkit::TextWidget*> found;
  // findChildren searches at every depth, and the dynamic_cast then picks by the real C++ type.
  // The pointers belong to the widget tree, so use them before the next show() replaces it.
  for (QWidget* child : root.findChildren<QWidget*>()) {
    if (auto* text = dynamic_cast<toolkit::TextWidget*>(child)) found.push_back(text);
  }
  return found;
}

RunReport report(int photos, int done, int failed, int notStarted = 0, qint64 elapsedMs = 12000,
                 int leftOut = 0, int doubtful = 0) {
  RunReport made{.photos = photos,
                 .done = done,
                 .notStarted = notStarted,
                 .elapsedMs = elapsedMs,
                 .resultFolders = {QStringLiteral("/photos/trip/isnet-general-use")},
                 .leftOut = {},
                 .doubtful = doubtful};
  for (int at = 0; at < leftOut; ++at) {
    made.leftOut << LeftOut{.path = QStringLiteral("/photos/trip/notes %1.txt").arg(at + 1),
                            .why = LeftOut::Why::notAPhoto};
  }
  for (int at = 0; at < failed; ++at) {
    made.failures.push_back(
        {QStringLiteral("/photos/trip/photo %1.jpg").arg(at + 1),
         QStringLiteral("rembg exited with 1: cannot identify image file 'photo %1.jpg'")
             .arg(at + 1)});
  }
  return made;
}

// One tester serves a whole test, and every show() puts a new panel in the place of the last. The
// parameter picks the theme, dark for true, and the same theme wraps the panel and supplies the
// colours passed to it.
class RunOutcomePanelsTest : public testing::TestWithParam<bool> {
 protected:
  const toolkit::ThemeData& theme() const {
    return GetParam() ? ThemeBrenmoor::instance().dark() : ThemeBrenmoor::instance().light();
  }
  // `panel` where the page puts it: at the bottom of the window's middle.
  void show(WidgetRef panel) {
    // The column takes its minimum size, so the panel gets the height it asks for instead of being
    // stretched to the window's.
    tester.pumpWidget(std::make_shared<toolkit::Theme>(
        theme(), std::make_shared<toolkit::Center>(std::make_shared<toolkit::Column>(
                     std::vector<WidgetRef>{std::move(panel)},
                     toolkit::FlexOptions{.mainAxisSize = toolkit::MainAxisSize::min}))));
    tester.window().show();
    tester.window().activateWindow();
    tester.pump();
  }
  // Every text shown, with what is wrong with it; empty when all are whole
  // and inside the window.
  QStringList cutTexts() {
    QStringList cut;
    const QRect window = tester.window().rect();
    for (auto* text : texts(tester.window())) {
      // Hidden texts are skipped: their geometry says nothing about what a person sees.
      if (!text->isVisibleTo(&tester.window())) continue;
      // The text's position is relative to its parent, so it is mapped to the window before the
      // two rectangles are compared.
      const QRect rect(text->mapTo(&tester.window(), QPoint(0, 0)), text->size());
      if (!window.contains(rect)) cut << text->text() + QStringLiteral(": outside the window");
      // A wrapping text is whole if the height it needs at its present width fits: needing 40
      // pixels at that width, it is cut in a box 20 high. A text that does not wrap is measured by
      // its width instead. One text can be listed twice, as outside and as cut.
      const bool whole = text->hasHeightForWidth()
                             ? text->heightForWidth(text->width()) <= text->height()
                             : text->sizeHint().width() <= text->width();
      if (!whole) cut << text->text() + QStringLiteral(": cut");
    }
    return cut;
  }
  QStringList shownTexts() { return screenfind::texts(tester); }

  RenderTester tester;
};

TEST_P(RunOutcomePanelsTest, TheOutcomeLineFitsWhateverTheCounts) {
  const toolkit::ColorScheme& colors = theme().colorScheme;
  const RunReport reports[] = {
      report(4, 4, 0),
      report(5, 3, 2),
      report(24, 21, 3, 0, 125000),
      report(99999, 88888, 11110, 1, 3600000 * 23 + 59 * 60000),
      report(2147483647, 0, 1, 2147483646, 3600000LL * 596523, 7),
      report(24, 24, 0, 0, 12000, 2),
      report(0, 0, 0, 0, 0, 3),
      report(24, 24, 0, 0, 12000, 0, 7),
      report(99999, 88888, 11110, 1, 3600000 * 23 + 59 * 60000, 0, 88888),
  };
  for (const RunReport& shown : reports) {
    SCOPED_TRACE(shown.outcomeText().toStdString());
    // With its results to show, and without.
    for (const bool results : {false, true}) {
      show(RunOutcomePanels::outcomeLine(
          colors, shown, [] {}, [] {}, results ? std::function<void()>([] {}) : nullptr));
      ASSERT_TRUE(shownTexts().contains(shown.outcomeText()));
      EXPECT_EQ(shownTexts().contains(QStringLiteral("Show failures")), !shown.failures.empty());
      EXPECT_TRUE(shownTexts().contains(QStringLiteral("Open folder")));
      EXPECT_EQ(shownTexts().contains(QStringLiteral("Show results")), results);
      EXPECT_EQ(cutTexts(), QStringList());
    }
  }
  show(RunOutcomePanels::fetchingLine(colors, QStringLiteral("birefnet-general-lite"), [] {}));
  EXPECT_TRUE(shownTexts().contains(QStringLiteral("Stop")));
  EXPECT_EQ(cutTexts(), QStringList());
}

TEST_P(RunOutcomePanelsTest, TheBusyLineOffersStopUntilAStopIsUnderWay) {
  const toolkit::ColorScheme& colors = theme().colorScheme;
  struct Case {
    const char* what;
    bool results;
    bool stoppable;
    QStringList shown;
  };
  const Case cases[] = {
      {"results to show", true, true, {"Results show as photos are done.", "Show results", "Stop"}},
      {"none yet", false, true, {"Results show as photos are done.", "Stop"}},
      {"stopping", true, false, {"Stopping…", "Show results"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int stops = 0;
    show(RunOutcomePanels::runningLine(
        colors, c.results ? std::function<void()>([] {}) : nullptr,
        c.stoppable ? std::function<void()>([&] { ++stops; }) : nullptr));
    EXPECT_EQ(shownTexts(), c.shown);
    EXPECT_EQ(cutTexts(), QStringList());
    if (!c.stoppable) continue;
    toolkit::Element* stop = screenfind::textButton(tester, QStringLiteral("Stop"));
    ASSERT_NE(stop, nullptr);
    tester.tap(*stop);
    EXPECT_EQ(stops, 1);
  }
}

TEST_P(RunOutcomePanelsTest, TheFailureListShowsEveryReasonWholeWrappedIfNeeded) {
  const QString folder = QStringLiteral("/photos/") + QString(120, QLatin1Char('f'));
  struct Case {
    const char* what;
    QString reason;
  };
  const Case cases[] = {
      {"one line", QStringLiteral("rembg exited with 1")},
      {"a long path in it", QStringLiteral("rembg exited with 1: cannot identify image file '") +
                                folder + QStringLiteral("/photo.jpg'")},
      {"long words and spaces",
       QStringLiteral("the cut-out was kept, but its EXIF was not copied: exiftool exited with "
                      "1: Error: Not a valid JPEG (looks more like a PNG) - ") +
           folder + QStringLiteral("/photo.jpg")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunReport shown = report(3, 1, 0);
    shown.failures = {{folder + QStringLiteral("/photo.jpg"), c.reason},
                      {QStringLiteral("/photos/b.jpg"), QStringLiteral("rembg exited with 1")}};
    show(RunOutcomePanels::failureList(
        theme().colorScheme, shown, [] {}, [] {}));
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("photo.jpg: ") + c.reason))
        << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("b.jpg: rembg exited with 1")));
    EXPECT_EQ(cutTexts(), QStringList()) << "every reason whole";
  }
}

TEST_P(RunOutcomePanelsTest, TheFailureListReachesEveryFailedPhoto) {
  const RunReport shown = report(60, 20, 40, 0, 12000, 2);
  show(RunOutcomePanels::failureList(
      theme().colorScheme, shown, [] {}, [] {}));
  const QString first =
      QStringLiteral("photo 1.jpg: rembg exited with 1: cannot identify image file 'photo 1.jpg'");
  const QString last = QStringLiteral(
      "photo 40.jpg: rembg exited with 1: cannot identify image file 'photo 40.jpg'");
  EXPECT_TRUE(shownTexts().contains(QStringLiteral("40 photos failed")));
  EXPECT_TRUE(shownTexts().contains(first));
  EXPECT_FALSE(shownTexts().contains(last)) << "built when it comes into view";
  EXPECT_TRUE(shownTexts().filter(QStringLiteral("more")).isEmpty()) << "nothing is held back";
  EXPECT_TRUE(shownTexts().contains(QStringLiteral(
      "Besides: 2 items were left out: notes 1.txt is not a photo, notes 2.txt is not a photo.")));

  auto& list = static_cast<toolkit::ScrollViewWidget&>(
      *RenderTester::qwidgetOf(tester.elementOfType<toolkit::ScrollView>()));
  list.setFocus(Qt::TabFocusReason);
  tester.key(Qt::Key_End);
  ASSERT_TRUE(shownTexts().contains(last));
  for (auto* text : texts(list)) {
    if (text->text() != last) continue;
    const QRect rect(text->mapTo(&list, QPoint(0, 0)), text->size());
    EXPECT_TRUE(list.rect().contains(rect)) << "the last failure shows whole";
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RunOutcomePanelsTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& mode) {
                           return mode.param ? "Dark" : "Light";
                         });

}  // namespace
