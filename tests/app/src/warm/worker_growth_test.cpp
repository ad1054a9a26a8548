#include "app/src/warm/worker_growth.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMB = 1024 * 1024;

// The sizes rembg 2.0.86 reached with IS-Net: 547 MB after the session, then
// 1454, 2177 and 2178 MB after its first three photos.
TEST(WorkerGrowthTest, TheSizeCountsOnceTheSessionsSecondPhotoIsDone) {
  WorkerGrowth growth;
  growth.photoDone(true, 1454 * kMB);
  EXPECT_EQ(growth.settledBytes(), 0);
  EXPECT_FALSE(growth.takeJustSettled());
  EXPECT_FALSE(growth.outgrown(4000 * kMB)) << "never while it settles";

  growth.photoDone(false, 2177 * kMB);
  EXPECT_EQ(growth.settledBytes(), 2177 * kMB);
  EXPECT_TRUE(growth.takeJustSettled());
  EXPECT_FALSE(growth.takeJustSettled()) << "measured once";

  growth.photoDone(false, 2178 * kMB);
  EXPECT_EQ(growth.settledBytes(), 2177 * kMB);
  EXPECT_FALSE(growth.takeJustSettled());
  EXPECT_FALSE(growth.outgrown(2178 * kMB));
  EXPECT_FALSE(growth.outgrown(2 * 2177 * kMB));
  EXPECT_TRUE(growth.outgrown(2 * 2177 * kMB + 1));
}

TEST(WorkerGrowthTest, ANewSessionSettlesAfresh) {
  WorkerGrowth growth;
  growth.photoDone(true, 1454 * kMB);
  growth.photoDone(false, 2177 * kMB);
  ASSERT_TRUE(growth.takeJustSettled());

  // Another model: its session starts small again.
  growth.photoDone(true, 300 * kMB);
  EXPECT_EQ(growth.settledBytes(), 0);
  EXPECT_FALSE(growth.outgrown(5000 * kMB));
  growth.photoDone(false, 420 * kMB);
  EXPECT_EQ(growth.settledBytes(), 420 * kMB);
  EXPECT_TRUE(growth.takeJustSettled());
}

TEST(WorkerGrowthTest, AnUnknownSizeLeavesItSettling) {
  WorkerGrowth growth;
  growth.photoDone(true, 0);
  growth.photoDone(false, 0);
  EXPECT_EQ(growth.settledBytes(), 0);
  EXPECT_FALSE(growth.takeJustSettled());
  growth.photoDone(false, 900 * kMB);
  EXPECT_EQ(growth.settledBytes(), 900 * kMB);
}

}  // namespace
