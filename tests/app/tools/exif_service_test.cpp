#include "app/tools/services/exif_service.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_context.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"

namespace {

using testsupport::inFreshContext;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;
namespace exif = testsupport::exif;

const QStringList kTags = {QStringLiteral("Make"), QStringLiteral("Model"),
                           QStringLiteral("DateTimeOriginal")};

const QMap<QString, QString> kCameraTags = {
    {QStringLiteral("Make"), QStringLiteral("Canon")},
    {QStringLiteral("Model"), QStringLiteral("EOS R5")},
    {QStringLiteral("DateTimeOriginal"), QStringLiteral("2024:05:06 07:08:09")}};

// Every test here runs the real exiftool that the machine has.
class ExifServiceTest : public testing::Test {
 protected:
  void SetUp() override { sandbox.setPath({testsupport::realExiftoolFolder()}); }

  QString photoWithExif(const QString& relative) {
    const QString photo = sandbox.writeFile(relative, testsupport::tinyJpeg());
    exif::write(photo, kCameraTags);
    return photo;
  }

  std::optional<File> copy(const QString& source, const QString& target) {
    return inFreshContext([&] {
      ExifService& service = ExifService::instance();
      EXPECT_TRUE(service.isPresent());
      return service.doCopy(File(source), File(target));
    });
  }

  ToolSandbox sandbox;
};

TEST_F(ExifServiceTest, CopiesTheCameraTagsAndRemovesTheBackup) {
  const QString source = photoWithExif(QStringLiteral("photos/cat.jpeg"));
  const QString target =
      sandbox.writeFile(QStringLiteral("photos/u2net/cat.png"), testsupport::tinyPng());

  StdoutCapture capture;
  const auto result = copy(source, target);
  const QByteArray printed = capture.take();

  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->path(), target);
  EXPECT_EQ(exif::read(target, kTags), kCameraTags);
  EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("_original")));
  EXPECT_EQ(printed, "[PROCESS] /usr/bin/exiftool -tagsFromFile " + source.toUtf8() +
                         " -exif " + target.toUtf8() + "\n");
}

TEST_F(ExifServiceTest, BackupOfARelativeTargetIsFoundFromItsAbsolutePath) {
  const QString source = photoWithExif(QStringLiteral("cat.jpeg"));
  sandbox.writeFile(QStringLiteral("u2net/cat.png"), testsupport::tinyPng());
  const QString previous = QDir::currentPath();
  QDir::setCurrent(sandbox.path());
  const auto result = copy(source, QStringLiteral("u2net/cat.png"));
  QDir::setCurrent(previous);

  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("u2net/cat.png_original"))));
  EXPECT_EQ(exif::read(sandbox.path(QStringLiteral("u2net/cat.png")), kTags), kCameraTags);
}

TEST_F(ExifServiceTest, MissingSourceOrTargetRunsNothing) {
  const QString source = photoWithExif(QStringLiteral("cat.jpeg"));
  const QString target = sandbox.writeFile(QStringLiteral("cat.png"), testsupport::tinyPng());
  const QString gone = sandbox.path(QStringLiteral("gone.jpeg"));
  StdoutCapture capture;
  EXPECT_FALSE(copy(gone, target).has_value());
  EXPECT_FALSE(copy(source, gone).has_value());
  EXPECT_EQ(capture.take(), QByteArray());
  EXPECT_EQ(exif::read(target, kTags)[QStringLiteral("Make")], QString());
}

TEST_F(ExifServiceTest, FailedCopyGivesNothingAndKeepsAnyBackup) {
  const QString source = photoWithExif(QStringLiteral("cat.jpeg"));
  // Not a PNG at all: exiftool refuses to write into it.
  const QString target = sandbox.writeFile(QStringLiteral("broken.png"), "not an image");
  const QString backup = sandbox.writeFile(QStringLiteral("broken.png_original"), "earlier backup");
  EXPECT_FALSE(copy(source, target).has_value());
  EXPECT_TRUE(QFileInfo::exists(backup));
}

TEST_F(ExifServiceTest, SourceWithoutExifFollowsTheToolsExitCode) {
  const QString source = sandbox.writeFile(QStringLiteral("plain.jpeg"), testsupport::tinyJpeg());
  const QString target = sandbox.writeFile(QStringLiteral("plain.png"), testsupport::tinyPng());
  // exiftool has nothing to copy, says so, and exits with 0.
  const auto result = copy(source, target);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(exif::read(target, kTags)[QStringLiteral("Make")], QString());
}

TEST_F(ExifServiceTest, MissingToolRaisesItsHint) {
  sandbox.setPath({QStringLiteral("empty")});
  inFreshContext([] {
    try {
      ExifService::instance().isPresent();
      ADD_FAILURE() << "a missing exiftool must raise";
    } catch (const LocalServiceNotPresentException& missing) {
      EXPECT_EQ(
          missing.message,
          QStringLiteral("https://exiftool.org\nUse 'brew install exiftool' to install Exiftool."));
    }
    EXPECT_EQ(ExifService::instance().present, std::nullopt);
  });
}

}  // namespace
