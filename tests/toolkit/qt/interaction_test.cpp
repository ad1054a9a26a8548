#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace toolkit;
using toolkit::testkit::RenderTester;

WidgetRef area() {
  return std::make_shared<SizedBox>(200, 100);
}

TEST(InkWellTest, AClickCallsOnTapOnce) {
  int taps = 0;
  RenderTester tester;
  tester.pumpWidget(std::make_shared<Center>(
      std::make_shared<InkWell>(InkWellOptions{.onTap = [&] { ++taps; }}, area())));
  tester.tap(tester.elementOfType<InkWell>());
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(RenderTester::qwidgetOf(tester.elementOfType<InkWell>())->cursor().shape(),
            Qt::PointingHandCursor);
}

TEST(InkWellTest, TheLatestHandlerIsCalledAfterARebuild) {
  QStringList calls;
  RenderTester tester;
  // The handler copies `name`, because the parameter is gone once `tree` returns, but refers to
  // `calls`, which outlives it. A stale handler would therefore record "first".
  auto tree = [&](QString name) {
    return std::make_shared<Center>(std::make_shared<InkWell>(
        InkWellOptions{.onTap = [&calls, name] { calls << name; }}, area()));
  };
  tester.pumpWidget(tree(QStringLiteral("first")));
  tester.pumpWidget(tree(QStringLiteral("second")));
  tester.tap(tester.elementOfType<InkWell>());
  EXPECT_EQ(calls, QStringList({"second"}));
}

class DropTargetTest : public ::testing::Test {
 protected:
  void show(bool enabled) {
    tester.pumpWidget(std::make_shared<DropTarget>(
        DropTargetOptions{.enabled = enabled,
                          .onRefusedDrag = [this] { events << QStringLiteral("refused"); },
                          .onDragEntered = [this] { events << QStringLiteral("entered"); },
                          .onDragExited = [this] { events << QStringLiteral("exited"); },
                          .onDragDone =
                              [this](const QStringList& urls) {
                                events << QStringLiteral("done");
                                dropped = urls;
                              }},
        area()));
  }
  Element& target() { return tester.elementOfType<DropTarget>(); }

  RenderTester tester;
  QStringList events;
  QStringList dropped;
  // The names stay percent-encoded ("%20", "%C3%A9"), so a target that decoded them on the way
  // would fail the comparison with `files`.
  const QStringList files = {QStringLiteral("file:///photos/a%20b.jpg"),
                             QStringLiteral("file:///photos/%C3%A9t%C3%A9.png")};
};

TEST_F(DropTargetTest, ADropEndsTheDragThenDeliversTheEncodedUrls) {
  show(true);
  EXPECT_TRUE(tester.dragEnter(target(), files));
  EXPECT_TRUE(tester.drop(target(), files));
  EXPECT_EQ(events, QStringList({"entered", "exited", "done"}));
  EXPECT_EQ(dropped, files);
}

TEST_F(DropTargetTest, LeavingReportsTheExit) {
  show(true);
  tester.dragEnter(target(), files);
  tester.dragLeave(target());
  EXPECT_EQ(events, QStringList({"entered", "exited"}));
}

TEST_F(DropTargetTest, ADisabledTargetRefusesDragsAndDropsAndSaysSo) {
  show(false);
  EXPECT_FALSE(tester.dragEnter(target(), files));
  EXPECT_EQ(events, QStringList({"refused"})) << "the drag is told, to say why";
  tester.dragLeave(target());
  EXPECT_FALSE(tester.drop(target(), files));
  EXPECT_TRUE(dropped.isEmpty());
  events.clear();

  show(true);  // enabled again in place: works
  EXPECT_TRUE(tester.dragEnter(target(), files));
  EXPECT_TRUE(tester.drop(target(), files));
  EXPECT_EQ(events, QStringList({"entered", "exited", "done"}));
}

}  // namespace
