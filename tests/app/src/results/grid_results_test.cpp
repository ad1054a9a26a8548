#include "app/src/results/grid_results.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

GridEntry entry(const QString& photo, CutoutDoubt doubt = CutoutDoubt::none, qsizetype place = 0) {
  return GridEntry(place, photo,
                   {.model = QStringLiteral("u2net"),
                    .cutout = photo + QStringLiteral(".png"),
                    .cutoutRead = true,
                    .doubt = doubt});
}

QStringList photos(const GridResults& results) {
  QStringList order;
  for (int at = 0; at < results.count(); ++at) order << results.at(at).photo();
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
  // Two starts in a row leave one run empty between "d" and "e"; the order below must not show it.
  results.startRun();
  results.add(entry(QStringLiteral("e")));
  EXPECT_EQ(photos(results), (QStringList{"e", "c", "d", "a", "b"}));
  // With five entries the valid positions are 0 to 4, so 5 is the first one past the end.
  EXPECT_THROW(results.at(5), std::out_of_range);
  EXPECT_THROW(results.at(-1), std::out_of_range);
}

TEST(GridResultsTest, ARunsTilesStandInTheOrderOfItsPhotosWhicheverEndsFirst) {
  GridResults results;
  results.startRun();
  results.add(entry(QStringLiteral("old")));
  results.startRun();
  // Photos 0..4 of a run, ending in this order.
  const std::vector<std::pair<QString, qsizetype>> ended{
      {"c", 2}, {"a", 0}, {"e", 4}, {"b", 1}, {"d", 3}};
  std::vector<std::pair<quint64, QString>> ids;
  for (const auto& [photo, place] : ended)
    ids.emplace_back(results.add(entry(photo, CutoutDoubt::none, place)), photo);
  EXPECT_EQ(photos(results), (QStringList{"a", "b", "c", "d", "e", "old"}));
  // An entry moved by a later one's arrival is still found by its id.
  for (const auto& [id, photo] : ids) {
    ASSERT_NE(results.find(id), nullptr) << photo.toStdString();
    EXPECT_EQ(results.find(id)->photo(), photo);
  }
  // Entries of one place keep the order they came in.
  results.add(entry(QStringLiteral("a again"), CutoutDoubt::none, 0));
  EXPECT_EQ(photos(results).mid(0, 3), (QStringList{"a", "a again", "b"}));
}

TEST(GridResultsTest, EntriesAreFoundByIdUntilCleared) {
  GridResults results;
  const quint64 a = results.add(entry(QStringLiteral("a")));
  results.startRun();
  const quint64 b = results.add(entry(QStringLiteral("b")));
  EXPECT_NE(a, b);
  ASSERT_NE(results.find(a), nullptr);
  ASSERT_TRUE(results.find(a)->togglePhoto());
  EXPECT_TRUE(results.at(1).showingPhoto()) << "found in place, not a copy";
  EXPECT_EQ(results.find(b)->photo(), QStringLiteral("b"));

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
  ASSERT_TRUE(results.find(c)->takeThumbnail(QStringLiteral("c.png"), QImage(), CutoutDoubt::none));
  EXPECT_EQ(results.doubtfulInLastRun(), 1);
  results.startRun();
  EXPECT_EQ(results.doubtfulInLastRun(), 0);
}

// The models' results of one photo, each with the marks a tile reads.
QStringList modelsOf(const GridEntry& entry) {
  QStringList models{entry.model()};
  for (const ModelResult& kept : entry.results()) {
    if (kept.model != entry.model()) models << kept.model;
  }
  return models;
}

TEST(GridEntryTest, ATriedResultIsShownAndEachEarlierModelsResultIsKeptOnce) {
  QImage small(4, 4, QImage::Format_ARGB32_Premultiplied);
  small.fill(Qt::red);
  GridEntry entry(0, QStringLiteral("/p/a.jpg"),
                  {.model = QStringLiteral("u2net"),
                   .cutout = QStringLiteral("/p/u2net/a.png"),
                   .cutoutThumbnail = small,
                   .cutoutRead = true,
                   .doubt = CutoutDoubt::keptAlmostNothing});
  ASSERT_TRUE(entry.togglePhoto());
  const int before = entry.version();

  entry.show({.model = QStringLiteral("silueta"), .cutout = QStringLiteral("/p/silueta/a.png")});
  EXPECT_EQ(entry.cutout(), QStringLiteral("/p/silueta/a.png"));
  EXPECT_FALSE(entry.cutoutRead()) << "the new cut-out is not judged yet";
  EXPECT_TRUE(entry.cutoutThumbnail().isNull());
  EXPECT_FALSE(entry.doubtful());
  EXPECT_FALSE(entry.showingPhoto()) << "the new cut-out shows, not the photo";
  EXPECT_GT(entry.version(), before) << "its tile is made again";
  EXPECT_EQ(modelsOf(entry), (QStringList{"silueta", "u2net"}));

  entry.show({.model = QStringLiteral("isnet-anime"), .failure = QStringLiteral("no memory")});
  EXPECT_TRUE(entry.failed());
  EXPECT_TRUE(entry.cutout().isEmpty());
  // The same model again replaces its earlier result.
  entry.show({.model = QStringLiteral("silueta"), .cutout = QStringLiteral("/p/silueta/a.png")});
  EXPECT_FALSE(entry.failed());
  EXPECT_EQ(modelsOf(entry), (QStringList{"silueta", "u2net", "isnet-anime"}));

  // Switching brings a kept result back whole, marks and thumbnail with it.
  EXPECT_FALSE(entry.switchTo(QStringLiteral("u2netp"))) << "never tried";
  EXPECT_EQ(entry.model(), QStringLiteral("silueta"));
  const int beforeSwitch = entry.version();
  ASSERT_TRUE(entry.switchTo(QStringLiteral("u2net")));
  EXPECT_EQ(entry.cutout(), QStringLiteral("/p/u2net/a.png"));
  EXPECT_TRUE(entry.cutoutRead());
  EXPECT_EQ(entry.cutoutThumbnail(), small);
  EXPECT_EQ(entry.doubt(), CutoutDoubt::keptAlmostNothing);
  EXPECT_GT(entry.version(), beforeSwitch);
  EXPECT_EQ(modelsOf(entry).size(), 3);
  ASSERT_TRUE(entry.switchTo(QStringLiteral("isnet-anime")));
  EXPECT_EQ(entry.failure(), QStringLiteral("no memory"));
}

TEST(GridEntryTest, AThumbnailGoesToTheResultWhoseCutOutItIs) {
  GridEntry entry(0, QStringLiteral("/p/a.jpg"),
                  {.model = QStringLiteral("u2net"), .cutout = QStringLiteral("/p/u2net/a.png")});
  entry.show({.model = QStringLiteral("silueta"), .cutout = QStringLiteral("/p/silueta/a.png")});
  QImage small(2, 2, QImage::Format_ARGB32_Premultiplied);
  small.fill(Qt::blue);

  // The earlier cut-out's thumbnail, made late, does not land on the shown one.
  const int before = entry.version();
  ASSERT_TRUE(entry.takeThumbnail(QStringLiteral("/p/u2net/a.png"), small,
                                  CutoutDoubt::removedAlmostNothing));
  EXPECT_FALSE(entry.cutoutRead());
  EXPECT_TRUE(entry.cutoutThumbnail().isNull());
  EXPECT_EQ(entry.version(), before) << "the tile shows nothing that changed";
  EXPECT_FALSE(entry.takeThumbnail(QStringLiteral("/p/other/a.png"), small, CutoutDoubt::none));

  ASSERT_TRUE(entry.takeThumbnail(QStringLiteral("/p/silueta/a.png"), small, CutoutDoubt::none));
  EXPECT_TRUE(entry.cutoutRead());
  EXPECT_GT(entry.version(), before);
  ASSERT_TRUE(entry.switchTo(QStringLiteral("u2net")));
  EXPECT_TRUE(entry.cutoutRead());
  EXPECT_EQ(entry.doubt(), CutoutDoubt::removedAlmostNothing);
  EXPECT_EQ(entry.cutoutThumbnail(), small);
}

}  // namespace
