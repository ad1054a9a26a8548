#include "app/src/process/photo_outcome.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

using Kind = PhotoOutcome::Kind;
using toolkit::File;

const File kPhoto(QStringLiteral("/p/cat.jpg"));
const File kResult(QStringLiteral("/p/u2net/cat.png"));

ToolFailure failureOf(ToolFailureKind kind, const char* reason, const char* path = "") {
  return {kind, QString::fromUtf8(reason), QString::fromUtf8(path)};
}

// Each ending holds what belongs to it and nothing else, and reads as the
// line a person sees of it.
TEST(PhotoOutcomeTest, EachEndingHoldsItsOwnPartsAndReadsAsItsLine) {
  struct Case {
    const char* name;
    PhotoOutcome outcome;
    Kind kind;
    bool hasResult;
    std::optional<ToolFailureKind> cause;
    QString text;
  };
  const ToolFailure missing = failureOf(ToolFailureKind::toolMissing, "pipx install rembg\nor so");
  const ToolFailure exifFailed = failureOf(ToolFailureKind::toolFailed, "exiftool exited with 1");
  const Case cases[] = {
      {"done", PhotoOutcome::done(kPhoto, kResult), Kind::done, true, std::nullopt, QString()},
      {"kept without its EXIF", PhotoOutcome::keptWithoutExif(kPhoto, kResult, exifFailed),
       Kind::keptWithoutExif, true, ToolFailureKind::toolFailed,
       "the cut-out was kept, but its EXIF was not copied: exiftool exited with 1"},
      {"kept without its EXIF, exiftool missing",
       PhotoOutcome::keptWithoutExif(
           kPhoto, kResult, failureOf(ToolFailureKind::toolMissing, "sudo apt install exiftool")),
       Kind::keptWithoutExif, true, ToolFailureKind::toolMissing,
       "the cut-out was kept, but its EXIF was not copied: exiftool is not installed"},
      {"the earlier result kept", PhotoOutcome::failed(kPhoto, PhotoStep::copyExif, exifFailed),
       Kind::failed, false, ToolFailureKind::toolFailed,
       "its EXIF was not copied, so the earlier result was kept: exiftool exited with 1"},
      {"rembg missing", PhotoOutcome::failed(kPhoto, PhotoStep::cutOut, missing), Kind::failed,
       false, ToolFailureKind::toolMissing, "rembg is not installed"},
      {"rembg failed",
       PhotoOutcome::failed(kPhoto, PhotoStep::cutOut,
                            failureOf(ToolFailureKind::toolFailed, "rembg exited with 2")),
       Kind::failed, false, ToolFailureKind::toolFailed, "rembg exited with 2"},
      {"a folder refused before any tool",
       PhotoOutcome::failed(
           kPhoto, PhotoStep::preparing,
           failureOf(ToolFailureKind::fileSystemRefused, "Cannot create directory", "/p/u2net")),
       Kind::failed, false, ToolFailureKind::fileSystemRefused,
       "Cannot create directory: /p/u2net"},
      {"the rename refused",
       PhotoOutcome::failed(
           kPhoto, PhotoStep::puttingInPlace,
           failureOf(ToolFailureKind::fileSystemRefused, "Permission denied", "/p/u2net/cat.png")),
       Kind::failed, false, ToolFailureKind::fileSystemRefused,
       "the cut-out could not be put in place: Permission denied"},
      {"a fault of the program",
       PhotoOutcome::failed(kPhoto, PhotoStep::whole,
                            failureOf(ToolFailureKind::internal, "bad_alloc")),
       Kind::failed, false, ToolFailureKind::internal, "bad_alloc"},
      {"stopped",
       PhotoOutcome::stopped(kPhoto,
                             failureOf(ToolFailureKind::stopped, "rembg was stopped while it ran")),
       Kind::stopped, false, ToolFailureKind::stopped, "stopped while it ran"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.outcome.source(), kPhoto);
    EXPECT_EQ(c.outcome.kind(), c.kind);
    EXPECT_EQ(c.outcome.succeeded(), c.kind == Kind::done);
    EXPECT_EQ(c.outcome.wasStopped(), c.kind == Kind::stopped);
    ASSERT_EQ(c.outcome.result() != nullptr, c.hasResult);
    if (c.hasResult) {
      EXPECT_EQ(*c.outcome.result(), kResult);
    }
    ASSERT_EQ(c.outcome.cause() != nullptr, c.cause.has_value());
    if (c.cause) {
      EXPECT_EQ(c.outcome.cause()->kind, *c.cause);
    }
    EXPECT_EQ(c.outcome.text(), c.text);
  }
}

TEST(PhotoOutcomeTest, APlaceIsGivenToACopyAndTheEndingStays) {
  const PhotoOutcome outcome = PhotoOutcome::keptWithoutExif(
      kPhoto, kResult, failureOf(ToolFailureKind::toolFailed, "exiftool exited with 1"));
  EXPECT_EQ(outcome.place(), -1) << "no place before the run collects it";
  const PhotoOutcome placed = outcome.placedAt(3);
  EXPECT_EQ(placed.place(), 3);
  EXPECT_EQ(outcome.place(), -1);
  EXPECT_EQ(placed.kind(), Kind::keptWithoutExif);
  EXPECT_EQ(placed.text(), outcome.text());
}

}  // namespace
