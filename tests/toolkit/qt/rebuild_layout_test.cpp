// Rebuilds that change the children of a render widget and its layout
// properties in the same step. A render widget that kept pointers to its
// children's QWidgets across such a rebuild would lay out deleted widgets
// (run under the sanitizer build to see every stray read).

#include <gtest/gtest.h>
#include <QLayout>
#include <QPointer>

#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/indexed_stack.h"
#include "toolkit/material/text.h"
#include "toolkit/testing/render_tester.h"
#include "toolkit/widgets/builder.h"

namespace {

using namespace toolkit;
using toolkit::testkit::RenderTester;

// A child as "name:kind": box (60 x 30), text, wide (an Expanded box), or
// built (a builder whose own child is a 40 x 40 box; "built-text" a text).
WidgetRef child(const std::string& spec) {
  // Splits at the first colon: "k:built-text" gives the name "k" and the kind "built-text".
  const auto colon = spec.find(':');
  const QString name = QString::fromStdString(spec.substr(0, colon));
  const std::string kind = spec.substr(colon + 1);
  // The key comes from the name alone. "a:box" and "a:text" thus share a key, and a rebuild from
  // one to the other is a change of type under the same key, not a removal and an insertion of
  // unrelated children.
  KeyRef key = valueKey(name);
  if (kind == "box") return std::make_shared<SizedBox>(60.0, 30.0, nullptr, key);
  if (kind == "text") return std::make_shared<Text>(name, TextOptions{}, key);
  // No width is given, since the Expanded around it decides how much of a row the box takes.
  if (kind == "wide")
    return std::make_shared<Expanded>(std::make_shared<SizedBox>(std::nullopt, 30.0), 1, key);
  // Whatever is not matched above becomes a builder, so a misspelt kind ends here as a 40 x 40 box
  // instead of failing.
  const bool text = kind == "built-text";
  // The key sits on the Builder and not on what it builds. Between "k:built" and "k:built-text"
  // the keyed widget keeps its type while the QWidget below it changes, which a parent cannot tell
  // from its own child list.
  return std::make_shared<Builder>(
      [name, text](BuildContext&) -> WidgetRef {
        if (text) return std::make_shared<Text>(name);
        return std::make_shared<SizedBox>(40.0, 40.0);
      },
      key);
}

// One state of the flex. It serves both as the input to flex() and as the expectation in
// expectArranged(), so the two cannot drift apart.
struct Shape {
  Axis direction = Axis::vertical;
  std::vector<std::string> children;
  FlexOptions options;
};

WidgetRef flex(const Shape& shape) {
  std::vector<WidgetRef> children;
  for (const std::string& spec : shape.children) children.push_back(child(spec));
  return std::make_shared<Flex>(shape.direction, std::move(children), shape.options);
}

struct FlexRebuild {
  const char* name;
  Shape before;
  Shape after;
};

// Each parameter is a pair of shapes, pumped into one tester in turn.
class FlexRebuildTest : public ::testing::TestWithParam<FlexRebuild> {};

// Checks that the flex shows exactly `shape`'s children, in order, placed as
// its options say.
void expectArranged(RenderTester& tester, const Shape& shape) {
  // An ASSERT leaves only this function, not the test that called it: after a failure here the
  // test still goes on to its next pump.
  QWidget* box = RenderTester::qwidgetOf(tester.elementOfType<Flex>());
  ASSERT_NE(box, nullptr);
  const bool vertical = shape.direction == Axis::vertical;
  const auto mainStart = [&](QWidget* w) { return vertical ? w->y() : w->x(); };
  const auto mainEnd = [&](QWidget* w) {
    // QRect's bottom() and right() are the last pixel inside, so 1 is added to get the edge: a box
    // 30 tall at y = 0 has bottom() 29 and ends at 30. The gaps and trailing space below rely on
    // this.
    return vertical ? w->geometry().bottom() + 1 : w->geometry().right() + 1;
  };
  const auto crossStart = [&](QWidget* w) { return vertical ? w->x() : w->y(); };
  const auto crossEnd = [&](QWidget* w) {
    return vertical ? w->geometry().right() + 1 : w->geometry().bottom() + 1;
  };
  // A widget's geometry is relative to its parent, and the loop below checks that the parent is
  // `box`, so positions run from 0 to these extents.
  const int extent = vertical ? box->height() : box->width();
  const int crossExtent = vertical ? box->width() : box->height();

  std::vector<QWidget*> shown;
  bool anyWide = false;
  for (const std::string& spec : shape.children) {
    const QString name = QString::fromStdString(spec.substr(0, spec.find(':')));
    anyWide = anyWide || spec.ends_with(":wide");
    // The key is made anew from the name, as in child(), and has to find the element built from
    // the earlier one. For a built child this is the Builder's element, whose QWidget is the one
    // below it.
    Element* element = tester.elementWithKey(*valueKey(name));
    ASSERT_NE(element, nullptr) << spec;
    QWidget* widget = RenderTester::qwidgetOf(*element);
    ASSERT_NE(widget, nullptr) << spec;
    EXPECT_EQ(widget->parentWidget(), box) << spec;
    EXPECT_TRUE(widget->isVisible()) << spec;
    shown.push_back(widget);
  }
  std::vector<QWidget*> laidOut;
  for (int i = 0; i < box->layout()->count(); ++i) {
    // Items without a widget, such as spacers, are skipped; only the order of the real children
    // counts.
    if (QWidget* w = box->layout()->itemAt(i)->widget()) laidOut.push_back(w);
  }
  EXPECT_EQ(laidOut, shown) << "the layout holds the current children, in order";
  // front() and back() below need at least one child. For an empty shape the comparison above has
  // already checked that the layout holds no widget.
  if (shown.empty()) return;

  const int spacing = static_cast<int>(shape.options.spacing);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    const int gap = mainStart(shown[i]) - mainEnd(shown[i - 1]);
    // This holds for every alignment: free space may widen a gap but never take it below the
    // spacing.
    EXPECT_GE(gap, spacing) << "between children " << i - 1 << " and " << i;
    const MainAxisAlignment main = shape.options.mainAxisAlignment;
    // With these alignments the free space lies outside the children, and an expanded child
    // swallows it, so gaps are exactly the spacing. With 12 of spacing, a child ending at 60 is
    // followed by one starting at 72. The space alignments share free space among the gaps and get
    // only the lower bound.
    if (anyWide || main == MainAxisAlignment::start || main == MainAxisAlignment::end ||
        main == MainAxisAlignment::center) {
      EXPECT_EQ(gap, spacing) << "between children " << i - 1 << " and " << i;
    }
  }
  const int leading = mainStart(shown.front());
  const int trailing = extent - mainEnd(shown.back());
  // An expanded child leaves no free space to distribute, so the first and last children touch
  // both ends whatever the alignment is. That is the spaceBetween check, used here even for a
  // shape that asks for spaceAround.
  switch (anyWide ? MainAxisAlignment::spaceBetween : shape.options.mainAxisAlignment) {
    case MainAxisAlignment::start:
      EXPECT_EQ(leading, 0);
      break;
    case MainAxisAlignment::end:
      EXPECT_EQ(trailing, 0);
      break;
    case MainAxisAlignment::center:
      // An odd remainder cannot be halved in whole pixels: 101 free pixels give 50 on one side and
      // 51 on the other.
      EXPECT_NEAR(leading, trailing, 1);
      break;
    case MainAxisAlignment::spaceBetween:
      EXPECT_EQ(leading, 0);
      EXPECT_EQ(trailing, 0);
      break;
    case MainAxisAlignment::spaceAround:
    case MainAxisAlignment::spaceEvenly:
      // These two are checked alike, for equal space at both ends that is not zero; the test does
      // not tell them apart.
      EXPECT_GT(leading, 0);
      EXPECT_NEAR(leading, trailing, 1);
      break;
  }
  for (QWidget* w : shown) {
    switch (shape.options.crossAxisAlignment) {
      case CrossAxisAlignment::start:
        EXPECT_EQ(crossStart(w), 0);
        break;
      case CrossAxisAlignment::end:
        EXPECT_EQ(crossEnd(w), crossExtent);
        break;
      case CrossAxisAlignment::center:
        EXPECT_NEAR(crossStart(w), crossExtent - crossEnd(w), 1);
        break;
      case CrossAxisAlignment::stretch:
        // A widget whose maximum is smaller than the box cannot fill it, so it is left out: with a
        // maximum of 30 in a cross extent of 40 nothing is expected of its size.
        if ((vertical ? w->maximumWidth() : w->maximumHeight()) >= crossExtent) {
          EXPECT_EQ(crossEnd(w) - crossStart(w), crossExtent);
        }
        break;
    }
  }
}

// One tester serves all three pumps, so the second and third update the living tree. Returning to
// `before` runs the same change backwards: a case that drops a child also adds it again.
TEST_P(FlexRebuildTest, ShowsTheNewChildrenPlacedByTheNewOptions) {
  const FlexRebuild& rebuild = GetParam();
  RenderTester tester;
  tester.pumpWidget(flex(rebuild.before));
  expectArranged(tester, rebuild.before);
  tester.pumpWidget(flex(rebuild.after));
  expectArranged(tester, rebuild.after);
  tester.pumpWidget(flex(rebuild.before));  // and back again
  expectArranged(tester, rebuild.before);
}

using MA = MainAxisAlignment;
using CA = CrossAxisAlignment;

// Each case changes the list of children or their kinds together with at least one layout option
// or the direction, because that combination is what the rebuild has to survive. Going to an empty
// list and back is included.
INSTANTIATE_TEST_SUITE_P(
    Rebuilds, FlexRebuildTest,
    ::testing::Values(
        FlexRebuild{"DropWhileTheMainAlignmentChanges",
                    {Axis::vertical, {"a:box", "b:box", "c:box"}, {.mainAxisAlignment = MA::start}},
                    {Axis::vertical, {"a:box", "c:box"}, {.mainAxisAlignment = MA::center}}},
        FlexRebuild{"AddWhileTheCrossAlignmentChanges",
                    {Axis::vertical, {"a:box"}, {.crossAxisAlignment = CA::center}},
                    {Axis::vertical,
                     {"a:box", "x:text", "b:box"},
                     {.mainAxisAlignment = MA::end, .crossAxisAlignment = CA::start}}},
        FlexRebuild{"ReorderWhileTheDirectionChanges",
                    {Axis::horizontal, {"a:box", "b:text", "c:box"}, {}},
                    {Axis::vertical,
                     {"c:box", "a:box", "b:text"},
                     {.mainAxisAlignment = MA::spaceBetween, .crossAxisAlignment = CA::end}}},
        FlexRebuild{
            "RetypeWhileTheSpacingChanges",
            {Axis::horizontal, {"a:box", "b:box"}, {.mainAxisAlignment = MA::end}},
            {Axis::horizontal, {"a:text", "b:box"}, {.mainAxisAlignment = MA::end, .spacing = 12}}},
        FlexRebuild{"DropEverythingWhileTheAlignmentChanges",
                    {Axis::vertical, {"a:box", "b:text"}, {.mainAxisAlignment = MA::center}},
                    {Axis::vertical, {}, {.mainAxisAlignment = MA::spaceEvenly}}},
        FlexRebuild{"AnExpandedChildArrivesWhileTheAlignmentChanges",
                    {Axis::horizontal, {"a:box", "b:box"}, {.mainAxisAlignment = MA::center}},
                    {Axis::horizontal,
                     {"a:box", "w:wide", "b:box"},
                     {.mainAxisAlignment = MA::spaceAround, .crossAxisAlignment = CA::stretch}}},
        FlexRebuild{"ABuiltChildChangesTypeBelowItsBuilder",
                    {Axis::vertical, {"a:box", "k:built"}, {.mainAxisAlignment = MA::start}},
                    {Axis::vertical,
                     {"a:box", "k:built-text"},
                     {.mainAxisAlignment = MA::end, .crossAxisAlignment = CA::start}}},
        FlexRebuild{"DropRetypeAndReorderAtOnce",
                    {Axis::vertical,
                     {"a:box", "b:text", "c:box", "d:built"},
                     {.mainAxisAlignment = MA::spaceEvenly, .spacing = 4}},
                    {Axis::horizontal,
                     {"d:built-text", "b:box", "a:text"},
                     {.mainAxisAlignment = MA::center,
                      .crossAxisAlignment = CA::stretch,
                      .mainAxisSize = MainAxisSize::max}}}),
    [](const ::testing::TestParamInfo<FlexRebuild>& param) {
      // The name becomes part of the test's name, so it has to be unique in the suite and free of
      // spaces and punctuation.
      return std::string(param.param.name);
    });

// The stack takes the size of its largest child and shows the one at its
// index, also when the children change in the same rebuild.
struct StackRebuild {
  const char* name;
  std::vector<std::string> before;
  // An index counts into the list beside it and may lie past its end, as in the last case, where 5
  // is used with two children.
  int beforeIndex;
  std::vector<std::string> after;
  int afterIndex;
};

class IndexedStackRebuildTest : public ::testing::TestWithParam<StackRebuild> {};

WidgetRef stack(const std::vector<std::string>& children, int index) {
  std::vector<WidgetRef> widgets;
  for (const std::string& spec : children) widgets.push_back(child(spec));
  // Aligned, so that the stack keeps its own preferred size.
  return std::make_shared<Align>(Alignment::topLeft(),
                                 std::make_shared<IndexedStack>(index, std::move(widgets)));
}

// Checks hidden children as well as the shown one: they must keep their parent, their place in the
// layout and their influence on the size.
void expectStacked(RenderTester& tester, const std::vector<std::string>& children, int index) {
  QWidget* box = RenderTester::qwidgetOf(tester.elementOfType<IndexedStack>());
  QSize largest(0, 0);
  for (std::size_t i = 0; i < children.size(); ++i) {
    const QString name = QString::fromStdString(children[i].substr(0, children[i].find(':')));
    Element* element = tester.elementWithKey(*valueKey(name));
    ASSERT_NE(element, nullptr);
    QWidget* widget = RenderTester::qwidgetOf(*element);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), box);
    // An index out of range equals no `i`, so every child is then expected to be hidden without a
    // special case.
    EXPECT_EQ(widget->isVisible(), static_cast<int>(i) == index) << children[i];
    // Width and height grow separately, so the result may match no single child: a 60 x 30 box and
    // a 40 x 40 one give 60 x 40. The larger of hint and minimum is taken because a child may
    // state its size through either.
    largest = largest.expandedTo(widget->sizeHint().expandedTo(widget->minimumSize()));
  }
  EXPECT_EQ(box->layout()->count(), static_cast<int>(children.size()));
  EXPECT_EQ(box->size(), largest) << "as large as the largest child, shown or not";
}

TEST_P(IndexedStackRebuildTest, ShowsTheChildAtTheNewIndex) {
  const StackRebuild& rebuild = GetParam();
  RenderTester tester;
  tester.pumpWidget(stack(rebuild.before, rebuild.beforeIndex));
  expectStacked(tester, rebuild.before, rebuild.beforeIndex);
  tester.pumpWidget(stack(rebuild.after, rebuild.afterIndex));
  expectStacked(tester, rebuild.after, rebuild.afterIndex);
}

// The second case keeps the index at 1 while the child there goes from "b" to "c", so a stack that
// reacted only to a new index would show the wrong one. The third moves the child at the index
// from last to first and changes what its builder makes.
INSTANTIATE_TEST_SUITE_P(
    Rebuilds, IndexedStackRebuildTest,
    ::testing::Values(
        StackRebuild{"OnlyTheIndexChanges", {"a:box", "b:built"}, 0, {"a:box", "b:built"}, 1},
        StackRebuild{"DropTheShownChildAndMoveTheIndex",
                     {"a:box", "b:text", "c:box"},
                     1,
                     {"a:box", "c:box"},
                     1},
        StackRebuild{"ReorderAndRetype",
                     {"a:box", "b:text", "c:built"},
                     2,
                     {"c:built-text", "a:text", "b:box"},
                     0},
        StackRebuild{"IndexOutOfRangeShowsNothing", {"a:box"}, 0, {"a:box", "b:box"}, 5}),
    [](const ::testing::TestParamInfo<StackRebuild>& param) {
      return std::string(param.param.name);
    });

// Single-child boxes: the child changes type while the box changes how it
// places it.
TEST(SingleChildRebuildTest, ARetypedChildIsPlacedByTheNewAlignmentAndPadding) {
  RenderTester tester(QSize(300, 200));
  tester.pumpWidget(std::make_shared<Padding>(
      EdgeInsets::all(0), std::make_shared<Align>(Alignment::topLeft(), child("a:box"))));
  // "a" keeps its key but turns from a SizedBox into a Builder, while both the padding and the
  // alignment around it change in the same pump.
  tester.pumpWidget(std::make_shared<Padding>(
      EdgeInsets::all(10), std::make_shared<Align>(Alignment::bottomRight(), child("a:built"))));
  QWidget* align = RenderTester::qwidgetOf(tester.elementOfType<Align>());
  QWidget* shown = RenderTester::qwidgetOf(*tester.elementWithKey(*valueKey(QStringLiteral("a"))));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parentWidget(), align);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->size(), QSize(40, 40));
  // The child is 40 x 40, so its own point (40, 40) is its bottom right corner. In the 300 x 200
  // window, 10 of padding puts that corner at 300 - 10 = 290 and 200 - 10 = 190.
  EXPECT_EQ(shown->mapTo(&tester.window(), QPoint(40, 40)), QPoint(290, 190))
      << "bottom right, inside the padding";
}

}  // namespace
