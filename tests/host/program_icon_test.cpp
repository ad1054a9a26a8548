/*
 * Checks that the program's icon offers its fixed set of drawn sizes and still yields a square
 * image of exactly the size asked for.
 */
#include "host/program_icon.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>

namespace {

TEST(ProgramIconTest, EveryDrawnSizeAndAnyOtherFromTheNearestLargerDrawing) {
  const QIcon icon = programIcon();
  QList<int> sizes;
  for (const QSize size : icon.availableSizes()) sizes << size.width();
  EXPECT_EQ(sizes, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256, 512}));
  // 16 and 48 are drawn sizes, 40 and 300 fall between two, and 1024 is beyond the largest, 512.
  for (const int size : {16, 40, 48, 300, 1024}) {
    SCOPED_TRACE(size);
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    // The badge fills the middle and leaves the corners clear.
    EXPECT_GT(qAlpha(image.pixel(size / 2, size / 2)), 200);
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 60);
  }
}

}  // namespace
