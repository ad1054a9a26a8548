/*
 * Checks how a cut-out is judged by the share of its pixels that are at least half opaque, and the
 * words shown for each verdict. Small images with an exact number of opaque pixels place each case
 * on one side of a limit or right on it.
 */
#include "app/src/results/cutout_doubt.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 100 cut-out whose first `kept` pixels (row by row) have alpha
// `keptAlpha` and the others `restAlpha`.
QImage cutout(int kept, int keptAlpha = 255, int restAlpha = 0,
              QImage::Format format = QImage::Format_ARGB32) {
  // Always painted in a format with full alpha and converted only at the end, so each format
  // starts from the same pixels. Converting to RGB32 drops the alpha, which makes each pixel
  // opaque.
  QImage image(100, 100, QImage::Format_ARGB32);
  for (int at = 0; at < 100 * 100; ++at) {
    const int alpha = at < kept ? keptAlpha : restAlpha;
    // Position 250 is column 50 of row 2.
    image.setPixel(at % 100, at / 100, qRgba(200, 100, 50, alpha));
  }
  return image.convertToFormat(format);
}

TEST(CutoutDoubtTest, JudgesTheShareOfPixelsAtLeastHalfOpaque) {
  struct Case {
    const char* what;
    QImage image;
    CutoutDoubt expected;
  };
  // With 10000 pixels, 1 % is 100 and 97 % is 9700. Both limits themselves count as no doubt: 99
  // pixels are too few and 9701 too many.
  const Case cases[] = {
      {"nothing kept", cutout(0), CutoutDoubt::keptAlmostNothing},
      {"just under 1 %", cutout(99), CutoutDoubt::keptAlmostNothing},
      {"exactly 1 % is not under it", cutout(100), CutoutDoubt::none},
      {"a subject", cutout(4000), CutoutDoubt::none},
      {"exactly 97 % is not over it", cutout(9700), CutoutDoubt::none},
      {"just over 97 %", cutout(9701), CutoutDoubt::removedAlmostNothing},
      {"everything kept", cutout(10000), CutoutDoubt::removedAlmostNothing},
      {"alpha 127 is not half opaque", cutout(10000, 127), CutoutDoubt::keptAlmostNothing},
      {"alpha 128 is", cutout(10000, 128), CutoutDoubt::removedAlmostNothing},
      {"a faint haze over all is nothing kept", cutout(0, 0, 60), CutoutDoubt::keptAlmostNothing},
      {"premultiplied pixels read alike", cutout(50, 255, 0, QImage::Format_ARGB32_Premultiplied),
       CutoutDoubt::keptAlmostNothing},
      {"8-bit RGBA reads alike", cutout(5000, 255, 0, QImage::Format_RGBA8888), CutoutDoubt::none},
      {"no alpha channel removed nothing", cutout(0, 255, 0, QImage::Format_RGB32),
       CutoutDoubt::removedAlmostNothing},
      {"an empty image is not judged", QImage(), CutoutDoubt::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CutoutDoubts::of(c.image), c.expected);
  }
}

TEST(CutoutDoubtTest, EachDoubtHasItsWords) {
  EXPECT_EQ(CutoutDoubts::text(CutoutDoubt::keptAlmostNothing),
            QStringLiteral("Kept almost nothing"));
  EXPECT_EQ(CutoutDoubts::text(CutoutDoubt::removedAlmostNothing),
            QStringLiteral("Removed almost nothing"));
  EXPECT_TRUE(CutoutDoubts::text(CutoutDoubt::none).isEmpty());
}

}  // namespace
