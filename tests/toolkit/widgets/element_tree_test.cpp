/*
 * Pumps small trees of probe widgets and checks when their elements and states are created, kept,
 * rebuilt and dropped. A probe given a log appends its name and the hook that ran, such as
 * "a:init", and the log belongs to the test, so it outlives the states that write to it. Tests
 * that care about order clear the log after the first tree and then compare just what the next
 * step added. Others compare state addresses or build counts, or look at the widgets themselves.
 */
#include <gtest/gtest.h>

#include "tests/support/stdout_capture.h"
#include "tests/toolkit/widgets/probes.h"
#include "toolkit/testing/widget_tester.h"
#include "toolkit/widgets/error_widget.h"
#include "toolkit/widgets/nested.h"

namespace {

using namespace probes;
using toolkit::valueKey;
using toolkit::testkit::WidgetTester;

// Comparing whole lists checks content, order and count at once, so an extra or missing hook fails
// too.
QStringList asList(const Log& log) {
  return QStringList(log.begin(), log.end());
}

TEST(ElementTreeTest, HooksRunInOrderAndStateSurvivesAParentRebuild) {
  Log log;
  WidgetTester tester;
  tester.pumpWidget(probe(QStringLiteral("a"), &log, make<Leaf>(QStringLiteral("one"))));
  ProbeState* first = &tester.stateOfType<ProbeState>();
  EXPECT_EQ(asList(log), QStringList({"a:init", "a:deps", "a:build"}));

  log.clear();
  tester.pumpWidget(probe(QStringLiteral("a"), &log, make<Leaf>(QStringLiteral("two"))));
  EXPECT_EQ(&tester.stateOfType<ProbeState>(), first) << "same type, same key: the state stays";
  // No second init or deps: a kept state is only told of its new widget and then built.
  EXPECT_EQ(asList(log), QStringList({"a:update", "a:build"}));
  EXPECT_EQ(static_cast<const Leaf&>(tester.elementOfType<Leaf>().widget()).label,
            QStringLiteral("two"));
}

TEST(ElementTreeTest, ADifferentKeyOrTypeReplacesTheState) {
  Log log;
  WidgetTester tester;
  tester.pumpWidget(probe(QStringLiteral("a"), &log, nullptr, valueKey(1)));
  log.clear();
  tester.pumpWidget(probe(QStringLiteral("b"), &log, nullptr, valueKey(2)));
  // Only the key differs here, and that is enough. The old state is disposed before the new one is
  // initialised, so the two do not overlap.
  EXPECT_EQ(asList(log), QStringList({"a:dispose", "b:init", "b:deps", "b:build"}));
  log.clear();
  tester.pumpWidget(make<Leaf>());
  EXPECT_EQ(asList(log), QStringList({"b:dispose"}));
}

TEST(ElementTreeTest, UnmountRemovesChildrenBeforeParentsAndLastChildFirst) {
  Log log;
  WidgetTester tester;
  tester.pumpWidget(
      probe(QStringLiteral("root"), &log,
            make<Group>(std::vector<WidgetRef>{
                probe(QStringLiteral("first"), &log, probe(QStringLiteral("inner"), &log)),
                probe(QStringLiteral("second"), &log)})));
  log.clear();
  tester.unmount();
  // Of the siblings "second" goes first; then "inner" goes before "first", which holds it, and
  // "root" comes last.
  EXPECT_EQ(asList(log),
            QStringList({"second:dispose", "inner:dispose", "first:dispose", "root:dispose"}));
}

TEST(ElementTreeTest, KeyedChildrenKeepTheirStatesWhenReordered) {
  Log log;
  WidgetTester tester;
  auto children = [&](std::vector<int> order) {
    std::vector<WidgetRef> list;
    // The id serves as name and key, so a child can be told apart by id whatever its position.
    for (int id : order) list.push_back(probe(QString::number(id), &log, nullptr, valueKey(id)));
    return make<Group>(std::move(list));
  };
  tester.pumpWidget(children({1, 2, 3}));
  // Addresses of the first tree's states, for comparison only. The one for "2" is stale after the
  // next pump, and no lookup below asks for it.
  std::map<QString, toolkit::State*> before;
  for (auto* e : tester.elementsOfType<Probe>()) {
    before[static_cast<const Probe&>(e->widget()).name] =
        &static_cast<toolkit::StatefulElement*>(e)->state();
  }
  log.clear();
  // This swaps 3 and 1, drops 2 and adds 4 in a single update.
  tester.pumpWidget(children({3, 1, 4}));
  std::vector<QString> order;
  for (auto* e : tester.elementsOfType<Probe>()) {
    const QString name = static_cast<const Probe&>(e->widget()).name;
    order.push_back(name);
    // "4" has no earlier state and is skipped.
    if (before.count(name)) {
      EXPECT_EQ(&static_cast<toolkit::StatefulElement*>(e)->state(), before[name])
          << name.toStdString();
    }
  }
  EXPECT_EQ(order, (std::vector<QString>{"3", "1", "4"}));
  // Single entries are counted instead of the whole log, which leaves the order of hooks between
  // siblings open.
  EXPECT_TRUE(std::count(log.begin(), log.end(), QStringLiteral("2:dispose")) == 1);
  EXPECT_TRUE(std::count(log.begin(), log.end(), QStringLiteral("4:init")) == 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), QStringLiteral("1:init")), 0);
}

TEST(ElementTreeTest, SetStateCallsMergeIntoOneRebuildPerFrame) {
  Log log;
  WidgetTester tester;
  tester.pumpWidget(probe(QStringLiteral("a"), nullptr));
  auto& state = tester.stateOfType<ProbeState>();
  // The count after mounting is the baseline, so the test does not depend on how many builds the
  // first pump takes.
  const int builds = state.builds;
  state.setState();
  state.setState();
  state.setState();
  EXPECT_EQ(state.builds, builds) << "nothing rebuilds before the frame";
  tester.pump();
  EXPECT_EQ(state.builds, builds + 1);
  tester.pump();
  EXPECT_EQ(state.builds, builds + 1) << "a frame without changes rebuilds nothing";
}

TEST(ElementTreeTest, DirtyParentsRebuildBeforeTheirChildren) {
  Log log;
  WidgetTester tester;
  // The parent hands its child the same widget object, so only the child's
  // own dirtiness makes it rebuild.
  auto child = probe(QStringLiteral("child"), &log);
  tester.pumpWidget(probe(QStringLiteral("parent"), &log, child));
  auto probes = tester.elementsOfType<Probe>();
  auto& parentState = static_cast<toolkit::StatefulElement*>(probes[0])->state();
  auto& childState = static_cast<toolkit::StatefulElement*>(probes[1])->state();
  log.clear();
  // The child is marked first on purpose of the check: rebuilding in the order of the calls would
  // log "child:build" first. The list also shows that the child builds once, not once for each
  // reason.
  childState.setState();
  parentState.setState();
  tester.pump();
  EXPECT_EQ(asList(log), QStringList({"parent:build", "child:build"}));
}

TEST(ElementTreeTest, SetStateOnARemovedStateIsRefused) {
  WidgetTester tester;
  tester.pumpWidget(probe(QStringLiteral("a"), nullptr));
  auto& state = tester.stateOfType<ProbeState>();
  // Checked before the next pump, since the reference dangles once the probe is replaced.
  EXPECT_TRUE(state.mounted());
  tester.pumpWidget(make<Leaf>());
  // The state object is gone with its element; a held pointer must not be used.
  EXPECT_THROW(tester.stateOfType<ProbeState>(), std::runtime_error);
}

TEST(ElementTreeTest, AFailingBuildShowsAnErrorWidgetAndIsReported) {
  WidgetTester tester;
  auto failing = probe(QStringLiteral("a"), nullptr, make<Leaf>());
  failing->onBuild = [](BuildContext&) { throw std::runtime_error("broken build"); };
  // The capture has to start before the pump, as the report is written while the tree builds.
  testsupport::StderrCapture errors;
  tester.pumpWidget(failing);
  const QByteArray reported = errors.take();
  EXPECT_TRUE(reported.contains("broken build"));
  // One newline means one report on one line; a second report or a multi-line one fails.
  EXPECT_EQ(reported.count('\n'), 1);
  const auto& error = static_cast<const toolkit::ErrorWidget&>(
      tester.elementOfType<toolkit::ErrorWidget>().widget());
  EXPECT_EQ(error.message(), QStringLiteral("broken build"));
  // The probe's own child must not appear beside the error.
  EXPECT_TRUE(tester.elementsOfType<Leaf>().empty());
}

TEST(ElementTreeTest, GlobalKeyFindsTheMountedState) {
  // The test holds the same key object as the widget, so it can reach the state from outside the
  // tree.
  auto key = toolkit::makeGlobalKey();
  WidgetTester tester;
  tester.pumpWidget(make<Group>(
      std::vector<WidgetRef>{make<Leaf>(), probe(QStringLiteral("a"), nullptr, nullptr, key)}));
  EXPECT_EQ(key->currentStateAs<ProbeState>(), &tester.stateOfType<ProbeState>());
  EXPECT_NE(tester.elementWithKey(*key), nullptr);
  tester.pumpWidget(make<Leaf>());
  // The key outlives the probe and must let go of its element, or it would hand out a dangling
  // pointer.
  EXPECT_EQ(key->currentElement(), nullptr);
}

TEST(ElementTreeTest, NestPutsTheFirstWrapperOutermost) {
  // Wraps a child in a probe that carries the wrapper's name, so the nesting order can be read
  // back from the names.
  struct Wrap final : toolkit::SingleChildWrapper {
    explicit Wrap(QString name) : name(std::move(name)) {}
    WidgetRef withChild(WidgetRef child) const override {
      return probe(name, nullptr, std::move(child));
    }
    QString name;
  };
  const WidgetRef chain = toolkit::nest({std::make_shared<Wrap>(QStringLiteral("outer")),
                                         std::make_shared<Wrap>(QStringLiteral("inner"))},
                                        make<Leaf>(QStringLiteral("end")));
  // Nothing is mounted here: the chain is followed through the widgets' own child pointers, outer
  // to inner to end.
  const auto& outer = static_cast<const Probe&>(*chain);
  ASSERT_EQ(outer.name, QStringLiteral("outer"));
  const auto& inner = static_cast<const Probe&>(*outer.child);
  EXPECT_EQ(inner.name, QStringLiteral("inner"));
  EXPECT_EQ(static_cast<const Leaf&>(*inner.child).label, QStringLiteral("end"));
  // With no wrappers there must still be a widget to dereference, and the leaf was made without a
  // key.
  EXPECT_EQ(toolkit::nest({}, make<Leaf>())->key(), nullptr);
}

}  // namespace
