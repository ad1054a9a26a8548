// How a row shares a line that is too short: the expanded child gives way,
// the others keep their length.
#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/text.h"
#include "toolkit/qt/text_widget.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace toolkit;
using toolkit::testkit::RenderTester;

// Must need more width than the labels leave over, or the text would get its full width and the
// check that it gave way would fail.
const QString kLong = QStringLiteral(
    "A long sentence that cannot fit on one line of three hundred pixels beside two labels");

// Finds a text by its exact content and returns null when none matches, so callers assert on the
// result before using it.
TextWidget* shown(RenderTester& tester, const QString& text) {
  // (TextWidget has no meta-object of its own: findChildren<TextWidget*> would take any widget.)
  for (QWidget* child : tester.window().findChildren<QWidget*>()) {
    auto* widget = dynamic_cast<TextWidget*>(child);
    if (!widget) continue;
    if (widget->text() == text) return widget;
  }
  return nullptr;
}

TEST(FlexLayoutTest, BesideAnExpandedChildTheOthersKeepTheirWidth) {
  RenderTester tester;
  // The row has 300 pixels for three texts that together want more, and only the first is wrapped
  // in Expanded, so only that one may shrink.
  tester.pumpWidget(std::make_shared<Center>(
      std::make_shared<SizedBox>(300, 80,
                                 std::make_shared<Row>(std::vector<WidgetRef>{
                                     std::make_shared<Expanded>(std::make_shared<Text>(kLong)),
                                     std::make_shared<Text>(QStringLiteral("Open folder")),
                                     std::make_shared<Text>(QStringLiteral("Show failures"))}))));
  for (const QString& label : {QStringLiteral("Open folder"), QStringLiteral("Show failures")}) {
    SCOPED_TRACE(label.toStdString());
    TextWidget* widget = shown(tester, label);
    ASSERT_NE(widget, nullptr);
    // The size hint's width is what the label needs unbroken; anything narrower would force a
    // wrap.
    EXPECT_GE(widget->width(), widget->sizeHint().width()) << "on one line, not wrapped";
  }
  TextWidget* sentence = shown(tester, kLong);
  ASSERT_NE(sentence, nullptr);
  EXPECT_LT(sentence->width(), sentence->sizeHint().width()) << "the expanded text gave way";
  // heightForWidth() gives the height needed at the width the sentence ended up with. Less than
  // that would cut off its last lines.
  EXPECT_GE(sentence->height(), sentence->heightForWidth(sentence->width())) << "and wraps whole";
}

}  // namespace
