/*
 * Works a drop-down of four model names with mouse and key events, from the closed button through
 * the open list to the picked value. The fixture's show() pumps the page, openDropdownPopup()
 * gives the open list or null, and picks arrive through onChanged in the chosen list. Calling
 * show() again with other arguments updates the same page in place, which the tests on width and
 * on enabling depend on. Two parameterised fixtures build on this one, for key sequences and for
 * themes. Tests that end with the list still open dismiss it themselves.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/dropdown_button.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/qt/text_widget.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace toolkit;
using toolkit::testkit::RenderTester;

// The tests count on this order and these names: rows are addressed by index, "silueta" is the
// only one starting with an s, and the last is the widest.
const QStringList kModels = {"u2net", "u2netp", "silueta", "isnet-general-use anime"};

// A page with a tap area first (to take the focus from), then a drop-down of
// kModels showing `value`, centred at its own width on the theme's surface.
class DropdownTest : public ::testing::Test {
 protected:
  void show(const QString& value, bool enabled = true, ThemeData theme = ThemeData::light()) {
    std::vector<DropdownMenuItem<QString>> items;
    for (const QString& name : kModels) items.push_back({name, std::make_shared<Text>(name), name});
    DropdownButtonOptions<QString> options{.items = items, .value = value};
    // Leaving onChanged empty is what disables the drop-down; no separate flag is passed.
    if (enabled) options.onChanged = [this](const QString& v) { chosen << v; };
    const Color surface = theme.colorScheme.surface;
    tester.pumpWidget(std::make_shared<Theme>(
        theme, std::make_shared<Container>(
                   ContainerOptions{.color = surface},
                   std::make_shared<Column>(std::vector<WidgetRef>{
                       std::make_shared<InkWell>(InkWellOptions{.onTap = [] {}},
                                                 std::make_shared<SizedBox>(40.0, 40.0)),
                       std::make_shared<DropdownButton<QString>>(options)}))));
  }
  // Looked up afresh on each call, so it stays right after the page has been torn down and built
  // again.
  QWidget* anchor() { return RenderTester::qwidgetOf(tester.elementOfType<DropdownAnchor>()); }
  // The point is in the target's own coordinates. Both events are delivered synchronously, and the
  // pump afterwards lets the page react before the caller checks anything.
  void click(QWidget* target, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // On a release the set of buttons still held is empty, while the button that caused the event
    // remains the left one.
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    tester.pump();
  }

  RenderTester tester{QSize(500, 400)};
  // Never cleared between picks, so a test compares the whole history and would notice a pick
  // reported twice.
  QStringList chosen;
};

TEST_F(DropdownTest, AClickOnARowPicksItAndAClickElsewhereChangesNothing) {
  show(QStringLiteral("u2net"));
  tester.tap(tester.elementOfType<DropdownAnchor>());
  DropdownPopup* popup = openDropdownPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->labels(), kModels);
  EXPECT_EQ(popup->selectedIndex(), 0);
  // The button's bottom edge is mapped to the window, then compared with the panel as it stands:
  // the popup's coordinates have to coincide with the window's.
  EXPECT_GE(popup->panelRect().top(),
            anchor()->mapTo(&tester.window(), QPoint(0, anchor()->height())).y())
      << "below the button";
  click(popup, popup->rowRect(2).center());
  EXPECT_EQ(chosen, QStringList({"silueta"}));
  EXPECT_EQ(openDropdownPopup(), nullptr);

  tester.tap(tester.elementOfType<DropdownAnchor>());
  // Fetched again, because the first popup closed with the pick and its pointer must not be used
  // any more.
  popup = openDropdownPopup();
  ASSERT_NE(popup, nullptr);
  // The panel starts below the button, so a point this close to the popup's top left corner is
  // outside the list.
  click(popup, QPoint(2, 2));
  EXPECT_EQ(openDropdownPopup(), nullptr);
  EXPECT_EQ(chosen, QStringList({"silueta"})) << "closed without a change";
}

// The text matters only for letter keys; keys such as the arrows leave it empty.
struct KeyStroke {
  int key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  QString text;
};

// The picks expected in total, and whether the list is still open once the keys have run. The name
// becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct KeyboardCase {
  const char* name;
  std::vector<KeyStroke> keys;
  QStringList chosen;
  bool openAfter;
};

class DropdownKeyboardTest : public DropdownTest,
                             public ::testing::WithParamInterface<KeyboardCase> {};

// From the tap area, Tab reaches the drop-down (showing "u2netp"); then the
// case's keys.
TEST_P(DropdownKeyboardTest, KeysOpenMoveAndPick) {
  show(QStringLiteral("u2netp"));
  // Gives Tab a known starting point, the control just before the drop-down on the page.
  RenderTester::qwidgetOf(tester.elementOfType<InkWell>())->setFocus(Qt::OtherFocusReason);
  tester.key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), anchor()) << "Tab moves the focus to the drop-down";
  for (const KeyStroke& stroke : GetParam().keys)
    tester.key(stroke.key, stroke.modifiers, stroke.text);
  EXPECT_EQ(chosen, GetParam().chosen);
  EXPECT_EQ(openDropdownPopup() != nullptr, GetParam().openAfter);
  // Applies also to the case that never opens the list, where the focus must simply not have left
  // the button.
  if (!GetParam().openAfter) {
    EXPECT_EQ(QApplication::focusWidget(), anchor()) << "the focus comes back";
  }
  // Only a case that ends with the list open gets here; the popup is closed before the fixture
  // goes away.
  if (DropdownPopup* popup = openDropdownPopup()) popup->dismiss();
}

// The cases start on row 1, "u2netp", and opening does not move the current row. One Down gives
// row 2, "silueta", and one Up gives row 0, "u2net". After Alt+Down has opened the list, two more
// Downs reach row 3, the last. Four Downs from row 1 would be row 5, but they stop at row 3 too.
INSTANTIATE_TEST_SUITE_P(
    Keys, DropdownKeyboardTest,
    ::testing::Values(
        KeyboardCase{"SpaceOpensOnTheSelectedRow", {{Qt::Key_Space}}, {}, true},
        KeyboardCase{"SpaceOpensDownMovesEnterPicks",
                     {{Qt::Key_Space}, {Qt::Key_Down}, {Qt::Key_Return}},
                     {"silueta"},
                     false},
        KeyboardCase{"EnterOpensAndUpMoves",
                     {{Qt::Key_Return}, {Qt::Key_Up}, {Qt::Key_Enter}},
                     {"u2net"},
                     false},
        KeyboardCase{
            "AltDownOpens",
            {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Return}},
            {"isnet-general-use anime"},
            false},
        KeyboardCase{"ArrowsStopAtTheLastRow",
                     {{Qt::Key_Space},
                      {Qt::Key_Down},
                      {Qt::Key_Down},
                      {Qt::Key_Down},
                      {Qt::Key_Down},
                      {Qt::Key_Return}},
                     {"isnet-general-use anime"},
                     false},
        KeyboardCase{"EscapeClosesWithoutAChange",
                     {{Qt::Key_Space}, {Qt::Key_Down}, {Qt::Key_Escape}},
                     {},
                     false},
        KeyboardCase{
            "TabClosesWithoutAChange", {{Qt::Key_Space}, {Qt::Key_Down}, {Qt::Key_Tab}}, {}, false},
        KeyboardCase{
            "ALetterMovesToTheNextRowWithIt",
            {{Qt::Key_Space}, {Qt::Key_S, Qt::NoModifier, QStringLiteral("s")}, {Qt::Key_Return}},
            {"silueta"},
            false},
        KeyboardCase{
            "PlainArrowsOnTheClosedButtonDoNothing", {{Qt::Key_Down}, {Qt::Key_Up}}, {}, false}),
    [](const ::testing::TestParamInfo<KeyboardCase>& param) {
      // Shows the case's own name in the test listing in place of a running number.
      return std::string(param.param.name);
    });

TEST_F(DropdownTest, TheFocusIsVisible) {
  show(QStringLiteral("u2net"));
  const QRect area(anchor()->mapTo(&tester.window(), QPoint(0, 0)), anchor()->size());
  // Both pictures are cut to the same rectangle of the window, so a difference between them comes
  // from the button's own look.
  const QImage before = tester.grab().copy(area);
  anchor()->setFocus(Qt::TabFocusReason);
  const QImage focused = tester.grab().copy(area);
  EXPECT_NE(before, focused);
  // Above the text, the focus colour tints the surface.
  EXPECT_LT(focused.pixelColor(area.width() / 2, 2).lightness(),
            before.pixelColor(area.width() / 2, 2).lightness());
}

TEST_F(DropdownTest, TheButtonIsAsWideAsItsWidestItemWhateverIsSelected) {
  std::vector<int> widths;
  for (const QString& value : kModels) {
    show(value);
    widths.push_back(anchor()->width());
  }
  // Every width has to equal the first: the number of matches is compared with the number of
  // selections tried.
  EXPECT_EQ(std::count(widths.begin(), widths.end(), widths.front()),
            static_cast<long>(widths.size()));
  // The font is taken from a text really shown, so the measurement below uses the size and family
  // that the button used.
  const QFont font =
      static_cast<TextWidget*>(RenderTester::qwidgetOf(*tester.elementsOfType<Text>().front()))
          ->font();
  EXPECT_GT(widths.front(), QFontMetrics(font).horizontalAdvance(kModels.back()))
      << "the widest item fits";
}

// The busy page disables the drop-down and the idle page enables it again,
// many times over: nothing of it is made again, and disabled, all of it fades.
TEST_F(DropdownTest, EnablingAndDisablingKeepsEveryObjectAndFadesEverything) {
  show(QStringLiteral("silueta"), true);
  // The button and everything beneath it, sorted by address, so that two snapshots can be compared
  // whatever order Qt returns the children in.
  auto objects = [&] {
    QList<QObject*> all = anchor()->findChildren<QObject*>();
    all << anchor();
    std::sort(all.begin(), all.end());
    return all;
  };
  const QList<QObject*> enabledObjects = objects();
  // Equal addresses alone prove little, since a new object may be given the address of a deleted
  // one. A QPointer stays null once its object has gone, which settles it.
  std::vector<QPointer<QObject>> alive(enabledObjects.begin(), enabledObjects.end());
  const QRect area(anchor()->mapTo(&tester.window(), QPoint(0, 0)), anchor()->size());
  const QImage enabledLook = tester.grab().copy(area);

  show(QStringLiteral("silueta"), false);
  EXPECT_EQ(objects(), enabledObjects);
  const QImage disabledLook = tester.grab().copy(area);
  show(QStringLiteral("silueta"), true);
  EXPECT_EQ(objects(), enabledObjects);
  EXPECT_TRUE(std::all_of(alive.begin(), alive.end(),
                          [](const QPointer<QObject>& o) { return !o.isNull(); }));

  // Against the surface: the text, the arrow and the underline all lose contrast.
  const QColor surface = toQColor(ThemeData::light().colorScheme.surface);
  // The distance in lightness from the surface, in either direction. The checks below ask for a
  // clear drop: where the enabled look has a contrast of 100, the disabled one must stay under 70.
  const auto contrast = [&](const QImage& image, int x, int y) {
    return std::abs(image.pixelColor(x, y).lightness() - surface.lightness());
  };
  // The underline is looked for in the button's bottom pixel row.
  const int line = area.height() - 1;
  EXPECT_LT(contrast(disabledLook, area.width() / 2, line),
            contrast(enabledLook, area.width() / 2, line) * 0.7)
      << "underline";
  // A column 12 pixels in from the right edge, at half height, crosses the arrow.
  const int arrowX = area.width() - 12;
  EXPECT_LT(contrast(disabledLook, arrowX, area.height() / 2),
            contrast(enabledLook, arrowX, area.height() / 2) * 0.7)
      << "arrow";
  // Index 2 is "silueta", the third model. The pointer is taken while the button is enabled and
  // read after it is disabled, so this too relies on the widget being kept.
  auto* text = static_cast<TextWidget*>(RenderTester::qwidgetOf(*tester.elementsOfType<Text>()[2]));
  show(QStringLiteral("silueta"), false);
  EXPECT_LT(text->color().alphaF(), 0.5) << "text";
  // Without a focus policy Tab passes the button by, so the keyboard cannot open it, as the tap
  // below cannot.
  EXPECT_EQ(anchor()->focusPolicy(), Qt::NoFocus);
  tester.tap(tester.elementOfType<DropdownAnchor>());
  EXPECT_EQ(openDropdownPopup(), nullptr) << "cannot open";
}

TEST_F(DropdownTest, AnOpenListClosesWhenTheDropdownIsDisabled) {
  show(QStringLiteral("u2net"));
  tester.tap(tester.elementOfType<DropdownAnchor>());
  ASSERT_NE(openDropdownPopup(), nullptr);
  // The same page without onChanged, pumped while the list is up. Losing its handler has to close
  // the list, and that must not count as a pick.
  show(QStringLiteral("u2net"), false);
  EXPECT_EQ(openDropdownPopup(), nullptr);
  EXPECT_TRUE(chosen.isEmpty());
}

// The page goes away while the list is open (a new page, or the window
// closing): the list closes with it, and nothing is touched after it is gone.
TEST_F(DropdownTest, AnOpenListClosesWhenItsButtonGoes) {
  show(QStringLiteral("u2net"));
  // The focus starts on a control that is torn down together with the drop-down.
  RenderTester::qwidgetOf(tester.elementOfType<InkWell>())->setFocus(Qt::OtherFocusReason);
  tester.tap(tester.elementOfType<DropdownAnchor>());
  ASSERT_NE(openDropdownPopup(), nullptr);
  // First way to lose the button: the whole tree is cleared while the list is open.
  tester.view().clearRoot();
  tester.pump();
  EXPECT_EQ(openDropdownPopup(), nullptr);
  show(QStringLiteral("u2net"));
  tester.tap(tester.elementOfType<DropdownAnchor>());
  ASSERT_NE(openDropdownPopup(), nullptr);
  // Second way: another page takes the old one's place in a single pump, and the list must be gone
  // by the time it returns.
  tester.pumpWidget(std::make_shared<SizedBox>(10.0, 10.0));
  EXPECT_EQ(openDropdownPopup(), nullptr);
  EXPECT_TRUE(chosen.isEmpty());
}

// One theme to draw the list in; the name ends up in the test's name.
struct LookCase {
  const char* name;
  ThemeData theme;
};

class DropdownLookTest : public DropdownTest, public ::testing::WithParamInterface<LookCase> {};

// The list in the theme's colours: its surface, the selected row's
// background, rounded corners, and an edge that stands out from the page.
TEST_P(DropdownLookTest, TheListIsDrawnInTheThemesColours) {
  const ColorScheme& scheme = GetParam().theme.colorScheme;
  // "silueta" makes row 2 the selected one. Home then moves the current row to 0, which leaves row
  // 1 plain, and the colours of rows 1 and 2 can be read without the current row's highlight.
  show(QStringLiteral("silueta"), true, GetParam().theme);
  tester.tap(tester.elementOfType<DropdownAnchor>());
  DropdownPopup* popup = openDropdownPopup();
  ASSERT_NE(popup, nullptr);
  tester.key(Qt::Key_Home);  // the current row away from the selected one
  const QImage image = tester.grab();
  const QRect panel = popup->panelRect();
  const QRect plainRow = popup->rowRect(1);
  const QRect selectedRow = popup->rowRect(2);
  // Read 4 pixels in from the row's right end, away from the label, so that the pixel is pure
  // background.
  EXPECT_EQ(image.pixelColor(plainRow.right() - 4, plainRow.center().y()),
            toQColor(scheme.surfaceContainer));
  EXPECT_EQ(image.pixelColor(selectedRow.right() - 4, selectedRow.center().y()),
            toQColor(scheme.secondaryContainer))
      << "the selected row is marked by its background";
  EXPECT_EQ(image.pixelColor(selectedRow.left() + 4, selectedRow.center().y()),
            toQColor(scheme.secondaryContainer))
      << "and by nothing else at its start (no check mark)";
  EXPECT_NE(image.pixelColor(panel.topLeft()), toQColor(scheme.surfaceContainer))
      << "rounded corner";
  const QColor page = toQColor(scheme.surface);
  // Half way down the left side, far from the rounded corners, so this pixel belongs to the border
  // line.
  const QColor edge = image.pixelColor(panel.left(), panel.center().y());
  // Differences are summed over the three channels. An edge 13 steps away in each gives 39 and
  // fails; 14 in each gives 42 and passes.
  const int difference = std::abs(edge.red() - page.red()) + std::abs(edge.green() - page.green()) +
                         std::abs(edge.blue() - page.blue());
  EXPECT_GT(difference, 40) << "the edge stands out from the page";
  popup->dismiss();
}

INSTANTIATE_TEST_SUITE_P(Themes, DropdownLookTest,
                         ::testing::Values(LookCase{"Light", ThemeData::light()},
                                           LookCase{"Dark", ThemeData::dark()}),
                         [](const ::testing::TestParamInfo<LookCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
