// An image over its checkerboard, a context menu area, a tap area's own
// Space, and a window-wide shortcut, each shown for real in a window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/context_menu_area.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/keyboard_shortcut.h"
#include "toolkit/material/raw_image.h"
#include "toolkit/material/text.h"
#include "toolkit/qt/context_menu_host.h"
#include "toolkit/qt/image_widget.h"
#include "toolkit/testing/event_loop.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace toolkit;
using namespace std::chrono_literals;
using toolkit::testkit::RenderTester;

// The alpha comes first in fromARGB, so both squares are opaque and can be compared with plain
// colours.
const Color kLight = Color::fromARGB(255, 255, 255, 255);
const Color kDark = Color::fromARGB(255, 0, 0, 0);

// An image 40 x 20 whose left half is opaque red and right half transparent.
QImage halfRed() {
  QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, so the right half has to be cleared explicitly to be
  // transparent.
  image.fill(Qt::transparent);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) image.setPixel(x, y, qRgba(255, 0, 0, 255));
  }
  return image;
}

TEST(RawImageTest, FitsItsBoxKeepingItsShapeWithTheBoardOnlyUnderIt) {
  struct Case {
    double width, height;
    QRectF expected;
  };
  // The scale is the smaller of the two ratios, and the spare space is halved. In 200 by 200 that
  // is min(200/40, 200/20) = 5, so 200 by 100 with 50 above. In 100 by 20 it is min(2.5, 1) = 1,
  // so 40 by 20 with 30 at the left.
  const Case cases[] = {
      {200, 200, QRectF(0, 50, 200, 100)},  // as wide as the box, centred down it
      {100, 20, QRectF(30, 0, 40, 20)},     // as tall as the box, centred across
      {40, 20, QRectF(0, 0, 40, 20)},
  };
  for (const Case& c : cases) {
    // The widths differ between the cases, so the width alone tells which one failed.
    SCOPED_TRACE(c.width);
    RenderTester tester(QSize(300, 300));
    tester.pumpWidget(std::make_shared<Align>(
        Alignment::topLeft(),
        std::make_shared<SizedBox>(
            c.width, c.height,
            std::make_shared<RawImage>(RawImageOptions{
                .image = halfRed(),
                .checkerboard = Checkerboard{.light = kLight, .dark = kDark, .cell = 5}}))));
    auto& widget =
        static_cast<ImageWidget&>(*RenderTester::qwidgetOf(tester.elementOfType<RawImage>()));
    EXPECT_EQ(widget.imageRect(), c.expected);
  }
}

TEST(RawImageTest, TransparentPartsShowTheBoardAndNothingElseIsPainted) {
  RenderTester tester(QSize(100, 100));
  // Pumps into the same tester both times, so the second call also shows that taking the board
  // away updates an image already on screen.
  const auto show = [&](std::optional<Checkerboard> board) {
    tester.pumpWidget(std::make_shared<Align>(
        Alignment::topLeft(),
        std::make_shared<SizedBox>(80.0, 40.0,
                                   std::make_shared<RawImage>(RawImageOptions{
                                       .image = halfRed(), .checkerboard = board}))));
    return tester.grab();
  };
  const QImage withBoard = show(Checkerboard{.light = kLight, .dark = kDark, .cell = 5});
  const qreal ratio = withBoard.devicePixelRatio();
  // Takes window coordinates and scales them to the picture's real pixels: with a ratio of 2, (44,
  // 2) is read at (88, 4). Both pictures come from one window, so one ratio serves for both.
  const auto at = [&](const QImage& image, int x, int y) {
    return QColor(image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
  };
  EXPECT_EQ(at(withBoard, 10, 10), QColor(255, 0, 0)) << "the opaque half";
  // The transparent half shows both squares of the board, anchored at the
  // image's corner, its first square dark (80 x 40: the image fills the box).
  EXPECT_EQ(at(withBoard, 44, 2), QColor(0, 0, 0));
  // With squares of 5, x = 44 is column 8 and x = 47 is column 9; y = 2 is row 0 and y = 7 is row
  // 1. A square is dark where column plus row is even: 8 + 0 and 9 + 1 are dark, 9 + 0 is light.
  EXPECT_EQ(at(withBoard, 47, 2), QColor(255, 255, 255));
  EXPECT_EQ(at(withBoard, 47, 7), QColor(0, 0, 0));
  EXPECT_EQ(at(withBoard, 2, 2), QColor(255, 0, 0)) << "the board is under the image, not over";
  // Sampled outside the 80 by 40 box, this is the bare background, and the picture without a board
  // is compared with it below.
  const QColor ground = at(withBoard, 90, 90);
  EXPECT_NE(ground, QColor(0, 0, 0)) << "nothing outside the image";

  const QImage plain = show(std::nullopt);
  EXPECT_EQ(at(plain, 10, 10), QColor(255, 0, 0));
  EXPECT_EQ(at(plain, 44, 2), ground) << "without a board the ground shows through";
  EXPECT_EQ(at(plain, 47, 2), ground);
}

class ContextMenuAreaTest : public testing::Test {
 protected:
  // By default the tile has a tap action that does nothing and no action of its own for Space.
  void show(
      std::vector<ContextMenuItem> items, std::function<void()> onTap = [] {},
      std::function<void()> onSpace = {}) {
    tester.pumpWidget(std::make_shared<Align>(
        Alignment::topLeft(),
        std::make_shared<SizedBox>(
            120.0, 80.0,
            std::make_shared<ContextMenuArea>(
                ContextMenuOptions{.items = std::move(items)},
                std::make_shared<InkWell>(
                    InkWellOptions{.onTap = std::move(onTap), .onSpace = std::move(onSpace)},
                    std::make_shared<Text>(QStringLiteral("tile")))))));
    // Keyboard focus needs a visible, active window, so both are asked for before the events are
    // pumped.
    tester.window().show();
    tester.window().activateWindow();
    tester.pump();
    // Plain pointers into the tester's tree, fetched again at each show() so that they match the
    // page just pumped.
    area = RenderTester::qwidgetOf(tester.elementOfType<InkWell>());
    host = static_cast<ContextMenuHost*>(
        RenderTester::qwidgetOf(tester.elementOfType<ContextMenuArea>()));
  }
  // Writes a disabled entry as its text plus " (off)", so that one list comparison covers order,
  // wording and state.
  static QStringList labels(const QMenu& menu) {
    QStringList shown;
    for (const QAction* action : menu.actions())
      shown << (action->isEnabled() ? action->text() : action->text() + QStringLiteral(" (off)"));
    return shown;
  }

  RenderTester tester;
  QWidget* area = nullptr;
  ContextMenuHost* host = nullptr;
};

TEST_F(ContextMenuAreaTest, TheMouseTheMenuKeyAndShiftF10OpenTheSameMenu) {
  std::vector<QString> chosen;
  // One entry of each kind: with an action, with neither action nor children (shown disabled),
  // with a submenu (enabled although it has no action itself), and with a check mark.
  show({{.label = QStringLiteral("Copy"), .onSelected = [&] { chosen.push_back("Copy"); }},
        {.label = QStringLiteral("Unavailable")},
        {.label = QStringLiteral("More"),
         .children = {{.label = QStringLiteral("Inner"),
                       .onSelected = [&] { chosen.push_back("Inner"); }}}},
        {.label = QStringLiteral("Shown"), .onSelected = [] {}, .checked = true}});
  area->setFocus(Qt::TabFocusReason);
  struct Way {
    const char* what;
    std::function<void()> open;
  };
  const QPoint inside(30, 20);
  const Way ways[] = {
      {"a right click",
       [&] {
         // Sent to the tap area inside, not to the host. Qt passes a context menu event on to the
         // parent when a widget ignores it, so the host gets its turn.
         QContextMenuEvent click(QContextMenuEvent::Mouse, inside, area->mapToGlobal(inside));
         QApplication::sendEvent(area, &click);
       }},
      {"the Menu key", [&] { tester.key(Qt::Key_Menu); }},
      {"Shift+F10", [&] { tester.key(Qt::Key_F10, Qt::ShiftModifier); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    // The keyboard's ways open it from the focused control inside (the
    // window active again once the last menu closed).
    tester.window().activateWindow();
    area->setFocus(Qt::TabFocusReason);
    tester.pump();
    way.open();
    // Read straight after opening, so opening has to return while the menu is still up and not
    // wait for a choice.
    QMenu* menu = host->openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(labels(*menu), (QStringList{"Copy", "Unavailable (off)", "More", "Shown"}));
    EXPECT_TRUE(menu->actions()[3]->isChecked());
    ASSERT_NE(menu->actions()[2]->menu(), nullptr);
    EXPECT_EQ(labels(*menu->actions()[2]->menu()), QStringList{"Inner"});
    // Closed and pumped, so that the next way cannot pass by finding the previous menu still open.
    menu->close();
    tester.pump();
  }
  // F10 alone and a plain key open nothing.
  tester.window().activateWindow();
  area->setFocus(Qt::TabFocusReason);
  tester.key(Qt::Key_F10);
  tester.key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  EXPECT_EQ(host->openMenu(), nullptr);

  // A choice runs after the menu closed, once.
  tester.key(Qt::Key_Menu);
  ASSERT_NE(host->openMenu(), nullptr);
  // Triggers the entry directly. The handler is put off to the event loop, so nothing has been
  // recorded on the next line and the wait after it is needed.
  host->openMenu()->actions()[0]->trigger();
  EXPECT_TRUE(chosen.empty()) << "not while the menu is still up";
  ASSERT_TRUE(testkit::runEventsUntil([&] { return !chosen.empty(); }, 5s));
  // One more pump before comparing gives a second, unwanted run of the handler the chance to show
  // up.
  tester.pump();
  EXPECT_EQ(chosen, std::vector<QString>{"Copy"});
}

TEST_F(ContextMenuAreaTest, WithoutItemsNothingOpensAndTheKeyGoesOn) {
  // An empty item list leaves the area in place around the tile but gives it nothing to open.
  show({});
  area->setFocus(Qt::TabFocusReason);
  tester.key(Qt::Key_Menu);
  EXPECT_EQ(host->openMenu(), nullptr);
}

TEST_F(ContextMenuAreaTest, SpaceHasItsOwnActionWhereOneIsGivenEnterStillTaps) {
  int taps = 0;
  int spaces = 0;
  show(
      {}, [&] { ++taps; }, [&] { ++spaces; });
  area->setFocus(Qt::TabFocusReason);
  tester.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  tester.key(Qt::Key_Return);
  // The keypad's Enter is a key of its own in Qt, apart from Return, so both are pressed and both
  // must tap.
  tester.key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(spaces, 1);
  EXPECT_EQ(taps, 2);

  // Pumped again without a Space action: the tile must drop the earlier one and fall back to
  // tapping, which brings the count from 2 to 3.
  show({}, [&] { ++taps; });
  area->setFocus(Qt::TabFocusReason);
  tester.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  EXPECT_EQ(taps, 3) << "without its own action Space taps";
}

TEST(InkWellTest, EscHasItsOwnActionWhileFocusedEvenWithoutTaps) {
  RenderTester tester;
  int escapes = 0;
  int taps = 0;
  const auto show = [&](InkWellOptions options) {
    tester.pumpWidget(std::make_shared<Align>(
        Alignment::topLeft(),
        std::make_shared<SizedBox>(
            120.0, 80.0,
            std::make_shared<InkWell>(std::move(options),
                                      std::make_shared<Text>(QStringLiteral("zone"))))));
    tester.window().show();
    tester.window().activateWindow();
    tester.pump();
    QWidget* area = RenderTester::qwidgetOf(tester.elementOfType<InkWell>());
    area->setFocus(Qt::TabFocusReason);
  };
  show({.onEscape = [&] { ++escapes; }});
  tester.key(Qt::Key_Escape);
  tester.key(Qt::Key_Return);
  EXPECT_EQ(escapes, 1) << "a disabled area still hears Esc";

  show({.onTap = [&] { ++taps; }, .onEscape = [&] { ++escapes; }});
  tester.key(Qt::Key_Escape);
  tester.key(Qt::Key_Return);
  EXPECT_EQ(escapes, 2);
  EXPECT_EQ(taps, 1) << "Esc does not tap";

  show({.onTap = [&] { ++taps; }});
  tester.key(Qt::Key_Escape);
  EXPECT_EQ(taps, 1) << "without its action Esc does nothing here";
  EXPECT_EQ(escapes, 2);
}

TEST(KeyboardShortcutTest, ItsKeysActAnywhereInTheWindowWhileItHasAHandler) {
  RenderTester tester;
  int activated = 0;
  // An empty handler stands for a shortcut that is switched off; the rest of the page stays the
  // same.
  const auto show = [&](std::function<void()> handler) {
    tester.pumpWidget(std::make_shared<KeyboardShortcut>(
        KeyboardShortcutOptions{.keys = QStringLiteral("Ctrl+R"), .onActivated = handler},
        std::make_shared<Align>(
            Alignment::topLeft(),
            std::make_shared<InkWell>(InkWellOptions{.onTap = [] {}},
                                      std::make_shared<Text>(QStringLiteral("elsewhere"))))));
    tester.window().show();
    tester.window().activateWindow();
    tester.pump();
  };
  // Pressed where the focus is, as the keyboard does.
  const auto press = [&](Qt::KeyboardModifiers modifiers) {
    QWidget* focused = QApplication::focusWidget();
    // QTest::keyClick offers the key to shortcuts before the focused widget gets it; an event
    // merely sent to the widget would skip that step. With nothing focused the window takes the
    // key.
    QTest::keyClick(focused ? focused : &tester.window(), Qt::Key_R, modifiers);
    tester.pump();
  };
  show([&] { ++activated; });
  // The focus sits on a control that has nothing to do with Ctrl+R, so the shortcut must act for
  // the whole window.
  RenderTester::qwidgetOf(tester.elementOfType<InkWell>())->setFocus(Qt::TabFocusReason);
  press(Qt::ControlModifier);
  EXPECT_EQ(activated, 1);
  press(Qt::NoModifier);
  EXPECT_EQ(activated, 1) << "R alone is not the shortcut";

  // The same page again with its handler removed. A count still at 1 shows that the old handler is
  // no longer called.
  show({});
  press(Qt::ControlModifier);
  EXPECT_EQ(activated, 1) << "no handler, nothing happens";
}

}  // namespace
