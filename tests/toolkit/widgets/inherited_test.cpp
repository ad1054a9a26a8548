/*
 * Pumps successive trees through a WidgetTester and checks which values a dependent widget read
 * from the inherited widgets above it. The reader looks up a Number inside its build, which also
 * registers the dependency, and appends the result to a vector owned by the test. The length of
 * that vector therefore shows how often the reader was built, and its contents show which node
 * answered.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/widgets/probes.h"
#include "toolkit/testing/widget_tester.h"

namespace {

using namespace probes;
using toolkit::testkit::WidgetTester;

// A dependent below Number that records what it saw.
std::shared_ptr<Probe> reader(Log* log, std::vector<int>* seen) {
  auto p = probe(QStringLiteral("reader"), log);
  p->onBuild = [seen](BuildContext& context) {
    const Number* number = context.dependOnInheritedWidgetOfExactType<Number>();
    // A lookup that finds no Number is recorded as -1, so it stays distinct from a build that
    // never ran.
    seen->push_back(number ? number->value : -1);
  };
  return p;
}

TEST(InheritedTest, DependentsRebuildOnlyWhenTheNodeSaysItShouldNotify) {
  Log log;
  std::vector<int> seen;
  WidgetTester tester;
  // The dependent sits under a stateful parent whose child widget object does
  // not change, so it rebuilds only because of its dependency.
  auto stableChild = reader(&log, &seen);
  auto tree = [&](int value) {
    return make<Number>(value, probe(QStringLiteral("mid"), nullptr, stableChild));
  };
  tester.pumpWidget(tree(1));
  // Drops the entries of the first mount, so the final comparison covers only the later pumps.
  log.clear();
  tester.pumpWidget(tree(1));
  EXPECT_EQ(seen, (std::vector<int>{1})) << "an equal value notifies nobody";
  tester.pumpWidget(tree(2));
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(QStringList(log.begin(), log.end()), QStringList({"reader:deps", "reader:build"}));
}

TEST(InheritedTest, LookupMatchesTheExactTypeAndTheNearestNode) {
  std::vector<int> seen;
  WidgetTester tester;
  // The reader has Number 2 as its nearest match; OtherNumber 7 and the outer Number 1 lie further
  // up and must not answer.
  tester.pumpWidget(make<Number>(1, make<OtherNumber>(7, make<Number>(2, reader(nullptr, &seen)))));
  EXPECT_EQ(seen, (std::vector<int>{2}));
  seen.clear();
  tester.pumpWidget(make<OtherNumber>(7, reader(nullptr, &seen)));
  EXPECT_EQ(seen, (std::vector<int>{-1})) << "another type never answers";
}

TEST(InheritedTest, ARemovedDependentIsNotToldAnymore) {
  std::vector<int> seen;
  WidgetTester tester;
  tester.pumpWidget(make<Number>(1, make<Group>(std::vector<WidgetRef>{reader(nullptr, &seen)})));
  // The value changes in the same update that removes the reader, and the next pump changes it
  // again with the reader already gone.
  tester.pumpWidget(make<Number>(2, make<Group>(std::vector<WidgetRef>{})));
  tester.pumpWidget(make<Number>(3, make<Group>(std::vector<WidgetRef>{})));
  EXPECT_EQ(seen, (std::vector<int>{1}));
}

}  // namespace
