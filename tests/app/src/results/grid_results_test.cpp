#include "app/src/results/grid_results.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

GridEntry entry(const QString& photo, CutoutDoubt doubt = CutoutDoubt::none) {
  return {.photo = photo, .cutout = photo + QStringLiteral(".png"), .doubt = doubt};
}

QStringList photos(const GridResults& results) {
  QStringList order;
  for (int at = 0; at < results.count(); ++at) order << results.at(at).photo;
  return order;
}

TEST(GridResultsTest, NewestRunFirstEachRunInTheOrderItsPhotosCame) {
  GridResults results;
  results.startRun();
  results.add(entry(QStringLiteral("a")));
  results.add(entry(QStringLiteral("b")));
  results.startRun();
  results.add(entry(QStringLiteral("c")));
  EXPECT_EQ(photos(results), (QStringList{"c", "a", "b"}));
  // A later photo of the newest run goes after its own run's others, and
  // moves none of them.
  results.add(entry(QStringLiteral("d")));
  EXPECT_EQ(photos(results), (QStringList{"c", "d", "a", "b"}));
  // A run that brought nothing leaves no gap and no trace.
  results.startRun();
  results.startRun();
  results.add(entry(QStringLiteral("e")));
  EXPECT_EQ(photos(results), (QStringList{"e", "c", "d", "a", "b"}));
  EXPECT_THROW(results.at(5), std::out_of_range);
  EXPECT_THROW(results.at(-1), std::out_of_range);
}

TEST(GridResultsTest, EntriesAreFoundByIdUntilCleared) {
  GridResults results;
  const quint64 a = results.add(entry(QStringLiteral("a")));
  results.startRun();
  const quint64 b = results.add(entry(QStringLiteral("b")));
  EXPECT_NE(a, b);
  ASSERT_NE(results.find(a), nullptr);
  results.find(a)->showingPhoto = true;
  EXPECT_TRUE(results.at(1).showingPhoto) << "found in place, not a copy";
  EXPECT_EQ(results.find(b)->photo, QStringLiteral("b"));

  results.clear();
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(results.find(a), nullptr);
  EXPECT_EQ(results.find(b), nullptr);
  const quint64 c = results.add(entry(QStringLiteral("c")));
  EXPECT_NE(c, a) << "an id is never given twice: a late thumbnail finds nothing";
  EXPECT_NE(c, b);
}

TEST(GridResultsTest, CountsTheDoubtfulOfTheLastRunOnly) {
  GridResults results;
  EXPECT_EQ(results.doubtfulInLastRun(), 0);
  results.add(entry(QStringLiteral("a"), CutoutDoubt::keptAlmostNothing));
  results.startRun();
  results.add(entry(QStringLiteral("b")));
  const quint64 c = results.add(entry(QStringLiteral("c"), CutoutDoubt::removedAlmostNothing));
  results.add(entry(QStringLiteral("d"), CutoutDoubt::keptAlmostNothing));
  EXPECT_EQ(results.doubtfulInLastRun(), 2);
  results.find(c)->doubt = CutoutDoubt::none;
  EXPECT_EQ(results.doubtfulInLastRun(), 1);
  results.startRun();
  EXPECT_EQ(results.doubtfulInLastRun(), 0);
}

}  // namespace
