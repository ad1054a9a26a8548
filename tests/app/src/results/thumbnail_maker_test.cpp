/*
 * Checks that images are shrunk to a given longest side and, on request, judged as cut-outs. The
 * first tests call make() directly and look at what it returns. The last two use a ThumbnailMaker
 * object, whose requests are worked on in the background and handed to a callback through the main
 * thread's event loop, and check what becomes of waiting requests when it is destroyed.
 */
#include "app/src/results/thumbnail_maker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>
#include <QSet>
#include <QThread>
#include <chrono>

#include "tests/support/qt_printers.h"
#include "tests/support/sandbox.h"
#include "toolkit/testing/event_loop.h"

namespace {

using namespace std::chrono_literals;

// A cut-out as the tool writes one: a 1600 x 1200 RGBA PNG, a subject of
// `keptShare` of its width on a transparent ground.
QString cutoutPng(const testsupport::Sandbox& sandbox, const QString& name, double keptShare) {
  QImage image(1600, 1200, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // The painter is a temporary, so painting has ended by the time the image is saved. A share of
  // 0.005 fills 8 of the 1600 columns.
  QPainter(&image).fillRect(QRectF(0, 0, 1600 * keptShare, 1200), QColor(30, 120, 200));
  const QString path = sandbox.path(name);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

TEST(ThumbnailMakerTest, ACutOutIsMadeSmallAndJudgedAtFullSize) {
  testsupport::Sandbox sandbox;
  struct Case {
    double keptShare;
    CutoutDoubt expected;
  };
  // 8 of 1600 columns are 0.5 %, below the 1 % at which a cut-out stops counting as almost
  // nothing.
  for (const Case c : {Case{0.5, CutoutDoubt::none}, Case{0.005, CutoutDoubt::keptAlmostNothing},
                       Case{1.0, CutoutDoubt::removedAlmostNothing}}) {
    SCOPED_TRACE(c.keptShare);
    const Thumbnail made =
        ThumbnailMaker::make({.id = 7,
                              .path = cutoutPng(sandbox, QStringLiteral("cut.png"), c.keptShare),
                              .side = 120,
                              .judge = true});
    EXPECT_EQ(made.id, 7u);
    // 1600 shrinks to 120, so 1200 becomes 1200 * 120 / 1600 = 90.
    EXPECT_EQ(made.image.size(), QSize(120, 90)) << "its shape kept, its longest side given";
    EXPECT_TRUE(made.image.hasAlphaChannel());
    EXPECT_EQ(made.doubt, c.expected);
  }
}

TEST(ThumbnailMakerTest, APhotoIsNotJudgedAndASmallImageIsNotEnlarged) {
  testsupport::Sandbox sandbox;
  QImage photo(60, 40, QImage::Format_RGB32);
  photo.fill(QColor(10, 200, 10));
  const QString path = sandbox.path(QStringLiteral("small.jpg"));
  ASSERT_TRUE(photo.save(path, "JPEG"));
  // Without `judge` the doubt stays empty, which differs from a verdict of none. Both sides are
  // already below 120, so the size is kept.
  const Thumbnail made = ThumbnailMaker::make({.id = 1, .path = path, .side = 120});
  EXPECT_EQ(made.image.size(), QSize(60, 40));
  EXPECT_FALSE(made.doubt.has_value());
}

TEST(ThumbnailMakerTest, AFileThatIsNoImageGivesAnEmptyThumbnail) {
  testsupport::Sandbox sandbox;
  const QString broken = sandbox.writeFile(QStringLiteral("broken.png"), "\x89PNG not really");
  // One file has broken content and the other does not exist; both end the same way, without an
  // exception.
  for (const QString& path : {broken, sandbox.path(QStringLiteral("missing.png"))}) {
    SCOPED_TRACE(path.toStdString());
    const Thumbnail made = ThumbnailMaker::make({.id = 3, .path = path, .judge = true});
    EXPECT_TRUE(made.image.isNull());
    EXPECT_FALSE(made.doubt.has_value()) << "what was not read is not judged";
  }
}

TEST(ThumbnailMakerTest, EveryRequestIsHandedOverOnTheMainThread) {
  testsupport::Sandbox sandbox;
  const QString path = cutoutPng(sandbox, QStringLiteral("cut.png"), 0.5);
  // A set of ids, so a request handed over twice cannot stand in for one that was lost.
  QSet<quint64> made;
  bool onMain = true;
  ThumbnailMaker maker([&](Thumbnail thumbnail) {
    // Once false it stays false, so a single call on another thread is enough to fail the test.
    onMain = onMain && QThread::currentThread() == QCoreApplication::instance()->thread();
    made.insert(thumbnail.id);
    EXPECT_FALSE(thumbnail.image.isNull());
  });
  for (quint64 id = 1; id <= 12; ++id) maker.request({.id = id, .path = path, .side = 64});
  // The event loop has to run here, or the finished thumbnails would not be delivered. The 30
  // seconds are only an upper limit; the wait ends with the twelfth id.
  ASSERT_TRUE(toolkit::testkit::runEventsUntil([&] { return made.size() == 12; }, 30s));
  EXPECT_TRUE(onMain);
}

TEST(ThumbnailMakerTest, GoingAwayDropsWhatIsQueuedAndHandsNothingOverAfter) {
  testsupport::Sandbox sandbox;
  const QString path = cutoutPng(sandbox, QStringLiteral("cut.png"), 0.5);
  int made = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    // A single worker leaves nearly all of the 200 requests waiting when the block ends. The end
    // of the block destroys the maker, so the time measured after it includes that.
    ThumbnailMaker maker([&](Thumbnail) { ++made; }, 1);
    for (quint64 id = 1; id <= 200; ++id) maker.request({.id = id, .path = path});
  }
  // Two hundred full-size reads take seconds; the one under way does not.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  // What the one worker finished before the end was posted to a mailbox
  // that is gone.
  QCoreApplication::processEvents();
  // Delivers anything still posted, so that a late callback would be counted before the check.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(made, 0);
}

}  // namespace
