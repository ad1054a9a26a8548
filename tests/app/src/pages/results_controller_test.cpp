// The results grid's controller on its own: real image files, its real
// thumbnail maker, no screen.
#include "app/src/pages/results_controller.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include "tests/support/event_pump.h"
#include "tests/support/fixtures.h"
#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"

namespace {

using Kind = PhotoOutcome::Kind;
using testsupport::pumpEventsUntil;
using toolkit::File;

class ResultsControllerTest : public testing::Test {
 protected:
  // A cut-out of which `keptShare` (0..1) of the rows stay opaque.
  QString cutout(const QString& relative, double keptShare) const {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < static_cast<int>(40 * keptShare); ++y) {
      for (int x = 0; x < 40; ++x) image.setPixelColor(x, y, Qt::red);
    }
    const QString path = sandbox.path(relative);
    sandbox.makeDir(QStringLiteral("u2net"));
    sandbox.makeDir(QStringLiteral("silueta"));
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  PhotoOutcome done(const QString& photo, const QString& cut) const {
    return PhotoOutcome::done(File(photo), File(cut));
  }
  const GridEntry& entry(quint64 id) const {
    const GridEntry* found = results.find(id);
    EXPECT_NE(found, nullptr);
    return *found;
  }

  testsupport::Sandbox sandbox;
  QString photo = sandbox.writeFile(QStringLiteral("cat.jpg"), testsupport::tinyJpeg());
  int changes = 0;
  ResultsController results{ResultsHooks{.onChanged = [this] { ++changes; }}};
};

// A collected cut-out is asked for once, as a cut-out: its thumbnail and
// judgement come back to its entry, which counts the change itself.
TEST_F(ResultsControllerTest, ACollectedCutOutsThumbnailComesBackToItsEntry) {
  const QString cut = cutout(QStringLiteral("u2net/cat.png"), 0.5);
  const quint64 id = results.addCollected(done(photo, cut), QStringLiteral("u2net"), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(entry(id).cutout(), cut);
  EXPECT_FALSE(entry(id).failed());
  const int before = entry(id).version();
  ASSERT_TRUE(pumpEventsUntil([&] { return entry(id).cutoutRead(); }));
  EXPECT_GT(entry(id).version(), before);
  EXPECT_FALSE(entry(id).cutoutThumbnail().isNull());
  EXPECT_EQ(entry(id).doubt(), CutoutDoubt::none);
  EXPECT_FALSE(entry(id).photoRead()) << "the photo is not made small until it is shown";
  EXPECT_EQ(changes, 2);
}

// Each way a photo can end reads on its tile as the outcome words it; only a
// cut-out is made small.
TEST_F(ResultsControllerTest, EachEndingOfAPhotoIsAnEntryWithItsReason) {
  const QString cut = cutout(QStringLiteral("u2net/cat.png"), 0.5);
  const ToolFailure exif{ToolFailureKind::toolFailed, QStringLiteral("exiftool exited with 1")};
  struct Case {
    const char* name;
    PhotoOutcome outcome;
    QString cutout;
    std::optional<QString> failure;
  };
  const Case cases[] = {
      {"done", done(photo, cut), cut, std::nullopt},
      {"kept without its EXIF", PhotoOutcome::keptWithoutExif(File(photo), File(cut), exif), cut,
       "the cut-out was kept, but its EXIF was not copied: exiftool exited with 1"},
      {"failed", PhotoOutcome::failed(File(photo), PhotoStep::cutOut, exif), QString(),
       "exiftool exited with 1"},
      {"stopped",
       PhotoOutcome::stopped(File(photo), {ToolFailureKind::stopped, QStringLiteral("stopped")}),
       QString(), "stopped while it ran"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const quint64 id = results.addCollected(c.outcome, QStringLiteral("u2net"), 0);
    EXPECT_EQ(entry(id).photo(), photo);
    EXPECT_EQ(entry(id).model(), QStringLiteral("u2net"));
    EXPECT_EQ(entry(id).cutout(), c.cutout);
    EXPECT_EQ(entry(id).failure(), c.failure);
  }
}

TEST_F(ResultsControllerTest, TheTileSwitchesToItsPhotoWhichIsMadeSmallOnce) {
  const quint64 failed = results.addCollected(
      PhotoOutcome::failed(File(photo), PhotoStep::cutOut,
                           {ToolFailureKind::toolFailed, QStringLiteral("no luck")}),
      QStringLiteral("u2net"), 0);
  const int changesBefore = changes;
  results.togglePhoto(failed);
  EXPECT_FALSE(entry(failed).showingPhoto()) << "a tile without a cut-out shows its photo anyway";
  EXPECT_EQ(changes, changesBefore);

  const quint64 id = results.addCollected(done(photo, cutout(QStringLiteral("u2net/cat.png"), 0.5)),
                                          QStringLiteral("u2net"), 1);
  ASSERT_TRUE(pumpEventsUntil([&] { return entry(id).cutoutRead(); }));
  const int before = entry(id).version();
  results.togglePhoto(id);
  EXPECT_TRUE(entry(id).showingPhoto());
  EXPECT_GT(entry(id).version(), before);
  ASSERT_TRUE(pumpEventsUntil([&] { return entry(id).photoRead(); }));
  EXPECT_FALSE(entry(id).photoThumbnail().isNull());
  const int shown = entry(id).version();
  results.togglePhoto(id);
  results.togglePhoto(id);
  EXPECT_EQ(entry(id).version(), shown + 2);
  EXPECT_FALSE(pumpEventsUntil([&] { return entry(id).version() != shown + 2; },
                               std::chrono::milliseconds(300)))
      << "the photo, made once, is not asked for again";
}

// A try's result shows on its tile with its own thumbnail; the earlier one is
// kept, and the last run's doubt follows the tile while it shows the try.
TEST_F(ResultsControllerTest, ATriedResultShowsOnItsTileAndTheEarlierOneIsKept) {
  const QString first = cutout(QStringLiteral("u2net/cat.png"), 0.5);
  const QString tried = cutout(QStringLiteral("silueta/cat.png"), 0);
  results.startRun();
  const quint64 id = results.addCollected(done(photo, first), QStringLiteral("u2net"), 0);
  ASSERT_TRUE(pumpEventsUntil([&] { return entry(id).cutoutRead(); }));
  const TileTry tryOnTile{.tile = id, .model = QStringLiteral("silueta")};

  ASSERT_TRUE(results.showTried(tryOnTile, done(photo, tried)));
  EXPECT_EQ(entry(id).model(), QStringLiteral("silueta"));
  EXPECT_EQ(entry(id).cutout(), tried);
  EXPECT_TRUE(entry(id).hasResultOf(QStringLiteral("u2net")));
  ASSERT_TRUE(pumpEventsUntil([&] { return entry(id).cutoutRead(); }));
  EXPECT_EQ(entry(id).doubt(), CutoutDoubt::keptAlmostNothing);
  EXPECT_EQ(results.doubtfulOf(tryOnTile), 1);
  EXPECT_EQ(results.doubtfulOf(std::nullopt), 1) << "the run's only entry";

  const int before = entry(id).version();
  results.showResultOf(id, QStringLiteral("u2net"));
  EXPECT_EQ(entry(id).cutout(), first);
  EXPECT_TRUE(entry(id).cutoutRead()) << "a kept result comes back with its thumbnail";
  EXPECT_GT(entry(id).version(), before);
  EXPECT_EQ(results.doubtfulOf(tryOnTile), 0) << "the tile no longer shows the try";
}

// Clearing empties the grid at once; a thumbnail asked for before lands
// nowhere, and a try on a cleared tile is dropped.
TEST_F(ResultsControllerTest, AfterClearingNothingLandsOnTheGrid) {
  const QString cut = cutout(QStringLiteral("u2net/cat.png"), 0.5);
  const quint64 id = results.addCollected(done(photo, cut), QStringLiteral("u2net"), 0);
  results.clear();
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(results.find(id), nullptr);
  EXPECT_FALSE(
      results.showTried({.tile = id, .model = QStringLiteral("silueta")}, done(photo, cut)));
  const int changesBefore = changes;
  EXPECT_FALSE(
      pumpEventsUntil([&] { return changes != changesBefore; }, std::chrono::milliseconds(300)));
  EXPECT_EQ(results.doubtfulOf(std::nullopt), 0);
}

}  // namespace
