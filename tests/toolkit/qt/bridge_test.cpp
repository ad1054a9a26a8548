/*
 * Checks that the QWidget tree follows the widget tree: what is kept, moved, restyled or deleted
 * when a new tree is pumped. The tests pump a tree through RenderTester, take the QWidget behind
 * an element, pump a changed tree and look at the same QWidget again. Holding on to the first
 * pointer is the point, since it shows an update in place and not a replacement. The last test
 * works on WidgetView directly and counts callbacks in the Binding instance that the views share.
 */
#include <gtest/gtest.h>
#include <QBoxLayout>
#include <QPointer>

#include "tests/support/qt_printers.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/text.h"
#include "toolkit/qt/text_widget.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace toolkit;
using toolkit::testkit::RenderTester;

// Without a key, texts are matched by type alone, which is how "one" turns into "two" in the same
// QWidget below.
WidgetRef text(const char* s, KeyRef key = nullptr) {
  return std::make_shared<Text>(QString::fromUtf8(s), TextOptions{}, std::move(key));
}

// The texts shown by a column's QWidgets, in layout order.
QStringList shownOrder(QWidget* flex) {
  QStringList order;
  auto* layout = static_cast<QBoxLayout*>(flex->layout());
  for (int i = 0; i < layout->count(); ++i) {
    QWidget* w = layout->itemAt(i)->widget();
    // Layout items that hold no widget, such as spacers, are left out of the order.
    if (!w) continue;
    if (auto* t = dynamic_cast<TextWidget*>(w)) {
      order << t->text();
    } else if (auto* inner = w->findChild<TextWidget*>()) {
      order << inner->text();
    }
  }
  return order;
}

TEST(BridgeTest, TheQWidgetLivesAsLongAsItsElement) {
  RenderTester tester;
  tester.pumpWidget(std::make_shared<Center>(text("one")));
  // A QPointer becomes null when its object is destroyed, so deletion can be checked without
  // touching freed memory.
  QPointer<QWidget> first = RenderTester::qwidgetOf(tester.elementOfType<Text>());
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(static_cast<TextWidget*>(first.data())->text(), QStringLiteral("one"));

  tester.pumpWidget(std::make_shared<Center>(text("two")));
  EXPECT_EQ(RenderTester::qwidgetOf(tester.elementOfType<Text>()), first.data())
      << "same type and key: kept";
  EXPECT_EQ(static_cast<TextWidget*>(first.data())->text(), QStringLiteral("two"));

  tester.pumpWidget(std::make_shared<Center>(std::make_shared<SizedBox>(10, 10)));
  EXPECT_TRUE(first.isNull()) << "another type: the old QWidget is deleted";

  QPointer<QWidget> box = RenderTester::qwidgetOf(tester.elementOfType<SizedBox>());
  QPointer<QWidget> center = RenderTester::qwidgetOf(tester.elementOfType<Center>());
  // Clearing the root must take down the whole tree, the inner box as well as the Center around
  // it.
  tester.view().clearRoot();
  EXPECT_TRUE(box.isNull());
  EXPECT_TRUE(center.isNull());
}

TEST(BridgeTest, ChildOrderFollowsInsertionsAndRemovalsInTheMiddle) {
  RenderTester tester;
  auto column = [](std::vector<const char*> names) {
    std::vector<WidgetRef> children;
    // Each text is keyed by its own name, so a child is recognised by its name wherever it moves
    // in the list.
    for (const char* n : names) children.push_back(text(n, valueKey(QString::fromUtf8(n))));
    return std::make_shared<Column>(std::move(children));
  };
  tester.pumpWidget(column({"a", "b", "c"}));
  // Fetched once and used after each later pump, so the column's own QWidget has to survive the
  // changes to its children as well.
  QWidget* flex = RenderTester::qwidgetOf(tester.elementOfType<Column>());
  EXPECT_EQ(shownOrder(flex), QStringList({"a", "b", "c"}));
  QPointer<QWidget> c = RenderTester::qwidgetOf(*tester.elementsOfType<Text>()[2]);

  tester.pumpWidget(column({"a", "x", "b", "c"}));
  EXPECT_EQ(shownOrder(flex), QStringList({"a", "x", "b", "c"}));
  tester.pumpWidget(column({"a", "c"}));
  EXPECT_EQ(shownOrder(flex), QStringList({"a", "c"}));
  tester.pumpWidget(column({"c", "a"}));
  EXPECT_EQ(shownOrder(flex), QStringList({"c", "a"}));
  // "c" was the third text at first and is now the first; the same pointer shows that its QWidget
  // travelled through the removal and the swap.
  EXPECT_EQ(RenderTester::qwidgetOf(*tester.elementsOfType<Text>()[0]), c.data())
      << "moved, not remade";
}

TEST(BridgeTest, TextTakesItsStyleFromTheNearestDefaultStyle) {
  RenderTester tester;
  TextStyle outer;
  outer.color = Color(0xFF112233);
  outer.fontSize = 20;
  TextStyle own;
  own.fontSize = 30;
  // The text sets only its size, so 30 wins over the surrounding 20, while the colour 0xFF112233
  // comes from outside as red 0x11, green 0x22, blue 0x33.
  tester.pumpWidget(std::make_shared<DefaultTextStyle>(
      outer, std::make_shared<Text>(QStringLiteral("styled"), TextOptions{.style = own})));
  auto* shown = static_cast<TextWidget*>(RenderTester::qwidgetOf(tester.elementOfType<Text>()));
  EXPECT_EQ(shown->color(), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(shown->font().pixelSize(), 30);

  outer.color = Color(0xFF445566);
  // The text itself is unchanged here; only the style around it differs. The old pointer is read
  // afterwards, so the colour must arrive in the existing QWidget.
  tester.pumpWidget(std::make_shared<DefaultTextStyle>(
      outer, std::make_shared<Text>(QStringLiteral("styled"), TextOptions{.style = own})));
  EXPECT_EQ(shown->color(), QColor(0x44, 0x55, 0x66)) << "a new surrounding style reaches the text";
}

TEST(BridgeTest, ContainerPaintsItsColourWithRoundedCorners) {
  RenderTester tester(QSize(100, 100));
  BoxDecoration decoration;
  decoration.color = Color(0xFFFF0000);
  decoration.borderRadius = BorderRadius::circular(20);
  tester.pumpWidget(std::make_shared<Container>(ContainerOptions{.decoration = decoration}));
  const QImage image = tester.grab();
  EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 0, 0));
  // The corner circle has its centre at (20, 20) and radius 20. The pixel (1, 1) lies about 26
  // away from that centre, so it is outside the painted shape.
  EXPECT_NE(image.pixelColor(1, 1), QColor(255, 0, 0)) << "the corner is rounded off";
}

TEST(BridgeTest, AViewTakesItsFrameCallbackAlong) {
  Binding& binding = Binding::instance();
  { WidgetView first; }  // the toolkit's own frame callbacks are made with the first view
  WidgetView::flushFrame();
  const std::size_t before = binding.persistentFrameCallbackCount();
  // Each round destroys its view before the next begins. A callback left behind would make the
  // count climb to before + 2 in the second round and before + 3 in the third.
  for (int i = 0; i < 3; ++i) {
    auto view = std::make_unique<WidgetView>();
    view->setRoot(std::make_shared<Center>(text("shown")));
    WidgetView::flushFrame();
    EXPECT_EQ(binding.persistentFrameCallbackCount(), before + 1);
  }
  EXPECT_EQ(binding.persistentFrameCallbackCount(), before);
  // A callback that still pointed at a destroyed view would be run by this frame.
  binding.handleFrame();  // with the views gone
}

}  // namespace
