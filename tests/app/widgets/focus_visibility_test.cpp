// Keyboard focus on the working screen, in the light and the dark theme: each
// control the keyboard reaches (the mode toggle, the model drop-down, the
// open list's current row) is marked so that the mark stands out from what
// surrounds it by 3 : 1 or more, measured on the window's pixels; the pointer
// brings no such mark.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/appearance/models/zr_dark_mode_model.h"
#include "app/appearance/widgets/zr_dark_mode_toggle_button.h"
#include "app/src/application/my_app.h"
#include "app/src/pages/process_page.h"
#include "app/state/read_context.h"
#include "tests/support/focus_contrast.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/material/dropdown_anchor.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/qt/dropdown_popup.h"
#include "toolkit/testing/render_tester.h"

namespace {

using testsupport::FocusMark;
using toolkit::testkit::ElementFinder;
using toolkit::testkit::RenderTester;

class FocusVisibilityTest : public testing::TestWithParam<toolkit::ThemeMode> {
 protected:
  void SetUp() override {
    if (GetParam() == toolkit::ThemeMode::dark) {
      sandbox.writeFile(QStringLiteral("root/home/.config/zr/cutwell.conf"),
                        QByteArray("[General]\ntheme.mode=dark\n"));
    }
    tester.pumpWidget(std::make_shared<MyApp>());
    // The remembered mode arrives and its 200 ms change runs out.
    tester.pumpFor(400);
    ASSERT_EQ(ReadContext::read<ZRDarkModeModel>(tester.elementOfType<ProcessPage>()).mode,
              GetParam());
  }

  QWidget& toggle() {
    return *RenderTester::qwidgetOf(*ElementFinder::firstBelow<toolkit::InkWell>(
        tester.elementOfType<ZRDarkModeToggleButton>()));
  }
  QWidget& dropdown() {
    return *RenderTester::qwidgetOf(tester.elementOfType<toolkit::DropdownAnchor>());
  }
  QRect onWindow(QWidget& widget) {
    return QRect(widget.mapTo(&tester.window(), QPoint(0, 0)), widget.size());
  }
  // Tabs until `target` has the focus; false when it never comes.
  bool tabTo(QWidget& target) {
    for (int i = 0; i < 6 && QApplication::focusWidget() != &target; ++i) tester.key(Qt::Key_Tab);
    return QApplication::focusWidget() == &target;
  }
  // A clear ring: all round `control`, close to it, its colour 3 : 1 or
  // more against what it covers, and solid (only smoothed corners less).
  void expectRingAround(const FocusMark& mark, const QRect& control, const char* what) {
    EXPECT_GE(mark.changed, 2 * (control.width() + control.height())) << what;
    EXPECT_GE(mark.contrast(), 3.0) << what << ": " << mark.markColor.name().toStdString() << " on "
                                    << mark.coveredColor.name().toStdString();
    EXPECT_GE(mark.contrastingShare(), 0.75)
        << what << ": " << mark.contrasting << " of " << mark.changed;
    EXPECT_TRUE(mark.bounds.contains(control)) << what;
    EXPECT_TRUE(control.adjusted(-6, -6, 6, 6).contains(mark.bounds)) << what;
  }

  testsupport::ToolSandbox sandbox;
  RenderTester tester;
};

TEST_P(FocusVisibilityTest, TheToggleAndTheDropDownAreRingedWhenTheKeyboardComes) {
  const QImage before = tester.grab();
  ASSERT_TRUE(tabTo(toggle()));
  const QRect toggleArea = onWindow(toggle());
  expectRingAround(testsupport::focusMark(before, tester.grab(), {toggleArea}), toggleArea,
                   "toggle");

  ASSERT_TRUE(tabTo(dropdown()));
  const QRect dropdownArea = onWindow(dropdown());
  expectRingAround(testsupport::focusMark(before, tester.grab(), {dropdownArea}), dropdownArea,
                   "drop-down");
}

TEST_P(FocusVisibilityTest, TheOpenListRingsTheKeyboardsRowAndNotThePointers) {
  ASSERT_TRUE(tabTo(dropdown()));
  tester.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  toolkit::DropdownPopup* list = toolkit::DropdownPopup::current();
  ASSERT_NE(list, nullptr);
  tester.key(Qt::Key_Up);
  const int row = list->currentIndex();
  ASSERT_TRUE(list->keyboardLeads());
  const QImage keyboard = tester.grab();

  // The pointer goes to another row and back: the same row is current, with
  // the pointer's shade only.
  QTest::mouseMove(list, list->rowRect(row + 1).center());
  QTest::mouseMove(list, list->rowRect(row).center());
  ASSERT_EQ(list->currentIndex(), row);
  EXPECT_FALSE(list->keyboardLeads());
  const QImage pointer = tester.grab();

  const QRect rowArea = list->rowRect(row);
  const FocusMark ring = testsupport::focusMark(pointer, keyboard, {});
  EXPECT_GE(ring.changed, 2 * rowArea.width());
  EXPECT_GE(ring.contrast(), 3.0) << ring.markColor.name().toStdString() << " on "
                                  << ring.coveredColor.name().toStdString();
  EXPECT_GE(ring.contrastingShare(), 0.75) << ring.contrasting << " of " << ring.changed;
  EXPECT_TRUE(rowArea.contains(ring.bounds));
  list->dismiss();
}

TEST_P(FocusVisibilityTest, ThePointerLeavesNoRing) {
  const QImage before = tester.grab();
  const QRect dropdownArea = onWindow(dropdown());
  QTest::mouseClick(&dropdown(), Qt::LeftButton, {}, QPoint(20, 10));
  tester.pump();
  toolkit::DropdownPopup* list = toolkit::DropdownPopup::current();
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->keyboardLeads());
  const int other = list->selectedIndex() == 0 ? 1 : 0;
  QTest::mouseMove(list, list->rowRect(other).center());
  QTest::mouseClick(list, Qt::LeftButton, {}, list->rowRect(other).center());
  tester.pump();
  ASSERT_EQ(toolkit::DropdownPopup::current(), nullptr);
  ASSERT_EQ(QApplication::focusWidget(), &dropdown());
  // The choice changed the button's own text; around it nothing changed.
  const FocusMark mark = testsupport::focusMark(before, tester.grab(), {dropdownArea});
  EXPECT_EQ(mark.changed, 0) << mark.bounds.x() << "," << mark.bounds.y() << " "
                             << mark.bounds.width() << "x" << mark.bounds.height() << " anchor "
                             << dropdownArea.x() << "," << dropdownArea.y() << " "
                             << dropdownArea.width() << "x" << dropdownArea.height();
}

INSTANTIATE_TEST_SUITE_P(Modes, FocusVisibilityTest,
                         testing::Values(toolkit::ThemeMode::light, toolkit::ThemeMode::dark),
                         [](const testing::TestParamInfo<toolkit::ThemeMode>& mode) {
                           return mode.param == toolkit::ThemeMode::light ? std::string("light")
                                                                          : std::string("dark");
                         });

}  // namespace
