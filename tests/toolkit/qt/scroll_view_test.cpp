// The scrolling list and grid, shown for real in a 700 x 560 window: what it
// builds, and how the wheel, the bar and the keyboard move it.
#include "toolkit/material/scroll_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <set>

#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/focus_ring.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/qt/scroll_view_widget.h"
#include "toolkit/testing/event_loop.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace toolkit;
using toolkit::testkit::RenderTester;

// Lines of 40 logical pixels, labelled by their index.
ScrollViewOptions lines(int count) {
  return {.itemCount = count,
          .itemBuilder = [](BuildContext&, int index) -> WidgetRef {
            // The label is the index in decimal, which is what lets built() turn a Text back into
            // the line it stands for.
            return std::make_shared<Text>(QString::number(index));
          },
          .itemExtent = 40};
}

// Tiles that take the focus: a grid of columns at most 200 wide, 100 tall.
ScrollViewOptions tiles(int count) {
  // Rows repeat every 108 pixels, 100 of tile and 8 of spacing, which the paging numbers below
  // rest on.
  return {.itemCount = count,
          .itemBuilder = [](BuildContext&, int index) -> WidgetRef {
            return std::make_shared<InkWell>(InkWellOptions{.onTap = [] {}},
                                             std::make_shared<Text>(QString::number(index)));
          },
          .itemExtent = 100,
          .maxCrossAxisExtent = 200,
          .spacing = 8};
}

class ScrollViewTest : public testing::Test {
 protected:
  // Mounts the view, inside a Theme only when one is given. A test may call it again to pump
  // another view into the same window. The window is shown and activated because
  // QApplication::focusWidget() needs an active window to report a focused tile.
  void show(ScrollViewOptions options, std::shared_ptr<const ThemeData> theme = nullptr) {
    WidgetRef view = std::make_shared<ScrollView>(std::move(options));
    if (theme) view = std::make_shared<Theme>(theme, view);
    tester.pumpWidget(view);
    tester.window().show();
    tester.window().activateWindow();
    tester.pump();
  }
  // Looks the widget up on every call, so it stays right after show() pumps another tree. The cast
  // is unchecked.
  ScrollViewWidget& view() {
    return static_cast<ScrollViewWidget&>(
        *RenderTester::qwidgetOf(tester.elementOfType<ScrollView>()));
  }
  // The labels of the children that exist now.
  std::set<int> built() {
    // toInt() yields 0 for a label that is not a number, so this works only for views whose texts
    // are all indices. The set drops the order and any duplicates.
    std::set<int> labels;
    for (Element* text : tester.elementsOfType<Text>())
      labels.insert(static_cast<const Text&>(text->widget()).data().toInt());
    return labels;
  }
  // The label of the tile with the keyboard focus; -1 for none.
  int focusedTile() {
    // The focus sits on the tile's InkWell, while its number is in the Text below it, so the match
    // is made on the first and the label read from the second.
    for (Element* well : tester.elementsOfType<InkWell>()) {
      if (RenderTester::qwidgetOf(*well) != QApplication::focusWidget()) continue;
      Element* text = testkit::ElementFinder::firstBelow<Text>(*well);
      return static_cast<const Text&>(text->widget()).data().toInt();
    }
    return -1;
  }
  // Whether `widget` shows whole inside the viewport.
  bool wholeInView(const QWidget* widget) {
    // mapTo() needs the view to be an ancestor of `widget`. A tile cut by even one pixel row fails
    // the check.
    const QRect rect(widget->mapTo(&view(), QPoint(0, 0)), widget->size());
    return view().rect().contains(rect);
  }
  // Sends one wheel event to the middle of the view. Angles are in eighths of a degree, so 120 is
  // one notch, and a negative y scrolls down. Without `pixels` the event looks like a plain mouse
  // wheel.
  void wheel(QPoint angle, QPoint pixels = {}) {
    QWidget& target = view();
    const QPointF at(target.width() / 2.0, target.height() / 2.0);
    QWheelEvent event(at, target.mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent() delivers before it returns, so the accepted flag can be read straight after.
    QApplication::sendEvent(&target, &event);
    lastWheelTaken = event.isAccepted();
    tester.pump();
  }

  RenderTester tester;
  bool lastWheelTaken = false;
};

TEST_F(ScrollViewTest, BuildsOnlyWhatIsInViewAndItsMargin) {
  int calls = 0;
  ScrollViewOptions options = lines(100000);
  // The original builder is copied out first, as the counting one that takes its place has to call
  // it.
  const auto build = options.itemBuilder;
  options.itemBuilder = [&calls, build](BuildContext& context, int index) {
    ++calls;
    return build(context, index);
  };
  show(options);
  // 560 in view and 250 below it: the lines that start above 810.
  std::set<int> expected;
  for (int index = 0; index <= 20; ++index) expected.insert(index);
  EXPECT_EQ(built(), expected);
  // The bound is loose on purpose of the count: it allows some repeated builds but not work that
  // grows with the item count.
  EXPECT_LT(calls, 200) << "a hundred thousand lines are never built";

  view().setOffset(40 * 5000);
  tester.pump();
  expected.clear();
  for (int index = 5000 - 7; index <= 5000 + 20; ++index) expected.insert(index);
  EXPECT_EQ(built(), expected) << "the band moved with the view; the lines above went";
}

TEST_F(ScrollViewTest, TheWheelScrollsByNotchesAndATouchpadByPixels) {
  show(lines(1000));
  wheel({0, 120});
  EXPECT_EQ(view().offset(), 0);
  EXPECT_FALSE(lastWheelTaken) << "at the top a wheel up is left to what holds the view";

  wheel({0, -120});
  // The lines per notch are a desktop setting, so the expectation reads it: with 3 lines a notch
  // moves 60 pixels.
  EXPECT_EQ(view().offset(), QApplication::wheelScrollLines() * 20);
  const double afterNotch = view().offset();
  wheel({0, -120}, {0, -7});
  EXPECT_EQ(view().offset(), afterNotch + 7) << "the touchpad's pixels win over its notches";
  EXPECT_TRUE(lastWheelTaken);

  // Each event is ten notches. Even at one line per notch that is 200 pixels an event and 200000
  // in all, far past the end at 39440.
  for (int notch = 0; notch < 1000; ++notch) wheel({0, -1200});
  EXPECT_EQ(view().offset(), 1000 * 40 - 560) << "stops at the end";
  EXPECT_TRUE(built().contains(999));
  EXPECT_FALSE(built().contains(0));
}

TEST_F(ScrollViewTest, ArrowsMoveTheFocusBetweenTilesAndTheViewFollows) {
  show(tiles(1000));
  // 690 across (the bar takes 10): four columns.
  EXPECT_EQ(view().geometry().columns(), 4);
  QWidget* first = RenderTester::qwidgetOf(*tester.elementsOfType<InkWell>().front());
  first->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(focusedTile(), 0);

  struct Move {
    int key;
    int expected;
  };
  // Each move starts where the one before ended. Up and Down change the index by 4, a row; a page
  // is five rows, so 0 goes to 20 and 995 to 975.
  const Move moves[] = {
      {Qt::Key_Right, 1},     {Qt::Key_Down, 5}, {Qt::Key_Left, 4},     {Qt::Key_Up, 0},
      {Qt::Key_PageDown, 20},  // five whole rows of 108 in 560
      {Qt::Key_End, 999},     {Qt::Key_Up, 995}, {Qt::Key_PageUp, 975}, {Qt::Key_Home, 0},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(QKeySequence(move.key).toString().toStdString());
    tester.key(move.key);
    // A wrong tile here would make all later moves wrong too, so the test stops. Passing also
    // means a tile has the focus for the lines below to dereference.
    ASSERT_EQ(focusedTile(), move.expected);
    EXPECT_TRUE(wholeInView(QApplication::focusWidget()));
    const FocusRing* ring = FocusRing::of(*QApplication::focusWidget());
    EXPECT_TRUE(ring && ring->isShown()) << "the keyboard leads: the ring shows";
  }
  EXPECT_EQ(view().offset(), 0);
}

// With a control before the grid and one after it: the grid is one Tab stop,
// entered at the tile that had the focus last, the arrows moving inside.
TEST_F(ScrollViewTest, TheTilesAreOneTabStopEnteredWhereTheFocusLastWas) {
  const auto control = [](const QString& label) {
    return std::make_shared<InkWell>(InkWellOptions{.onTap = [] {}}, std::make_shared<Text>(label));
  };
  tester.pumpWidget(std::make_shared<Column>(std::vector<WidgetRef>{
      std::make_shared<SizedBox>(100.0, 40.0, control(QStringLiteral("-1"))),
      std::make_shared<SizedBox>(std::nullopt, 400.0, std::make_shared<ScrollView>(tiles(1000))),
      std::make_shared<SizedBox>(100.0, 40.0, control(QStringLiteral("-2")))}));
  tester.window().show();
  tester.window().activateWindow();
  tester.pump();
  QWidget* before = RenderTester::qwidgetOf(*tester.elementsOfType<InkWell>().front());
  before->setFocus(Qt::TabFocusReason);
  const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    tester.key(key, modifiers);
    testkit::runEventsUntil([] { return false; }, std::chrono::milliseconds(20));
    tester.pump();
    return focusedTile();
  };
  struct Step {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    int focused;  // a tile's label, or -1 / -2 for the controls before and after
  };
  const Step steps[] = {
      {"Tab enters at the first tile", Qt::Key_Tab, Qt::NoModifier, 0},
      {"the arrows move inside", Qt::Key_Right, Qt::NoModifier, 1},
      {"", Qt::Key_Right, Qt::NoModifier, 2},
      {"Tab leaves", Qt::Key_Tab, Qt::NoModifier, -2},
      {"Shift+Tab comes back to the last tile", Qt::Key_Backtab, Qt::ShiftModifier, 2},
      {"Shift+Tab leaves backwards", Qt::Key_Backtab, Qt::ShiftModifier, -1},
      {"Tab enters where the focus last was", Qt::Key_Tab, Qt::NoModifier, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(press(step.key, step.modifiers), step.focused);
  }
}

TEST_F(ScrollViewTest, TabbingToATileBelowTheViewScrollsItIntoView) {
  show(tiles(1000));
  std::vector<Element*> wells = tester.elementsOfType<InkWell>();
  // The band reaches past the viewport: its last tile is out of view.
  QWidget* below = RenderTester::qwidgetOf(*wells.back());
  // Without this precondition the check after the focus change could pass with no scrolling at
  // all.
  ASSERT_FALSE(wholeInView(below));
  below->setFocus(Qt::TabFocusReason);
  tester.pump();
  EXPECT_TRUE(wholeInView(below));
  EXPECT_GT(view().offset(), 0);
}

TEST_F(ScrollViewTest, TheWheelLeavesTheFocusedTileWhereItIs) {
  show(tiles(1000));
  QWidget* first = RenderTester::qwidgetOf(*tester.elementsOfType<InkWell>().front());
  first->setFocus(Qt::TabFocusReason);
  for (int notch = 0; notch < 20; ++notch) wheel({0, -1200});
  const double scrolled = view().offset();
  // Tile 0 ends at 100, so at this offset it lies far outside the 250 margin and only its focus is
  // a reason to keep it.
  EXPECT_GT(scrolled, 2000);
  EXPECT_EQ(focusedTile(), 0) << "kept, out of view, with the focus";
  EXPECT_EQ(view().offset(), scrolled) << "and the view did not jump back to it";
  EXPECT_FALSE(FocusRing::of(*first)->isShown()) << "no ring floats over the window for it";
  // The arrow counts from the focused tile, not from what is in view, so the view has to come back
  // to the top row.
  tester.key(Qt::Key_Right);
  EXPECT_EQ(focusedTile(), 1);
  EXPECT_TRUE(wholeInView(QApplication::focusWidget()));
  EXPECT_TRUE(FocusRing::of(*QApplication::focusWidget())->isShown());
}

TEST_F(ScrollViewTest, AViewOfPlainLinesTakesTheFocusItselfAndTheKeysScrollIt) {
  show(lines(1000));
  // Testing the bit accepts any policy that includes Tab, such as one that also takes clicks.
  EXPECT_TRUE(view().focusPolicy() & Qt::TabFocus);
  view().setFocus(Qt::TabFocusReason);
  tester.key(Qt::Key_Down);
  // An arrow moves half a line of 40, the same 20 pixels as one wheel line; a page below is the
  // full 560 of the viewport.
  EXPECT_EQ(view().offset(), 20);
  tester.key(Qt::Key_PageDown);
  EXPECT_EQ(view().offset(), 20 + 560);
  tester.key(Qt::Key_End);
  EXPECT_EQ(view().offset(), 1000 * 40 - 560);
  EXPECT_TRUE(built().contains(999));
  tester.key(Qt::Key_Home);
  EXPECT_EQ(view().offset(), 0);

  show(tiles(10));
  EXPECT_FALSE(view().focusPolicy() & Qt::TabFocus) << "its tiles take the focus instead";
}

TEST_F(ScrollViewTest, TheBarShowsOnlyWhenThereIsMoreAndIsThemed) {
  show(lines(10));
  EXPECT_FALSE(view().bar().isVisible()) << "400 of content fit in 560";

  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const auto theme =
        std::make_shared<const ThemeData>(dark ? ThemeData::dark() : ThemeData::light());
    show(lines(1000), theme);
    ScrollBarWidget& bar = view().bar();
    ASSERT_TRUE(bar.isVisible());
    // rgb() leaves the alpha out, so a translucent thumb still matches the theme's colour; its
    // opacity is checked on its own.
    EXPECT_EQ(bar.thumbColor().rgb(), toQColor(theme->colorScheme.onSurface).rgb());
    EXPECT_GT(bar.thumbColor().alphaF(), 0.1);
    // QRect::right() is left + width - 1, so a bar flush with the edge ends at width - 1.
    EXPECT_EQ(bar.geometry().right(), view().width() - 1);

    // The thumb is drawn: its middle has the thumb's colour over the window.
    const QRectF thumb = bar.thumbRect();
    const QPoint middle = bar.mapTo(&tester.window(), thumb.center().toPoint());
    const QImage shot = tester.grab();
    // Forty pixels to the left is clear of the bar, which is 10 wide, and on the same row.
    const QColor background = shot.pixelColor(middle + QPoint(-40, 0));
    EXPECT_NE(shot.pixelColor(middle), background);
  }
}

TEST_F(ScrollViewTest, DraggingTheThumbAndPressingTheTrackScroll) {
  show(lines(1000));
  ScrollBarWidget& bar = view().bar();
  // Sends a press, move or release at a point in the bar's own coordinates. Qt reports the buttons
  // still held after the event, so a release carries none.
  const auto press = [&](QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, bar.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&bar, &event);
    tester.pump();
  };
  // The track below the thumb: a page down.
  press(QEvent::MouseButtonPress, {5, bar.height() - 5.0});
  press(QEvent::MouseButtonRelease, {5, bar.height() - 5.0});
  EXPECT_EQ(view().offset(), 560);

  // The thumb dragged to the bottom: the end.
  const QPointF grip = bar.thumbRect().center();
  press(QEvent::MouseButtonPress, grip);
  // A whole bar height below the grip overshoots the track, so this also checks that the offset
  // stops at its maximum.
  press(QEvent::MouseMove, grip + QPointF(0, bar.height()));
  press(QEvent::MouseButtonRelease, grip + QPointF(0, bar.height()));
  EXPECT_EQ(view().offset(), view().maxOffset());
  EXPECT_TRUE(built().contains(999));
}

TEST_F(ScrollViewTest, FewerChildrenAfterARebuildBringTheViewBack) {
  show(lines(1000));
  view().setOffset(20000);
  tester.pump();
  show(lines(3));
  // Three lines take 120 pixels and fit in 560, so the only valid offset left is 0.
  EXPECT_EQ(view().offset(), 0);
  EXPECT_EQ(built(), (std::set<int>{0, 1, 2}));
  EXPECT_FALSE(view().bar().isVisible());
}

}  // namespace
