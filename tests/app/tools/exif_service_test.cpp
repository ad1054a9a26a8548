#include "app/tools/services/exif_service.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fixtures.h"
#include "tests/support/fresh_context.h"
#include "tests/support/install_hints.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/foundation/child_process.h"

namespace {

using testsupport::inFreshContext;
using testsupport::StdoutCapture;
using testsupport::ToolSandbox;
using toolkit::File;
namespace exif = testsupport::exif;

// The same three keys as in kCameraTags, so comparing the two maps whole checks each value at
// once.
const QStringList kTags = {QStringLiteral("Make"), QStringLiteral("Model"),
                           QStringLiteral("DateTimeOriginal")};

const QMap<QString, QString> kCameraTags = {
    {QStringLiteral("Make"), QStringLiteral("Canon")},
    {QStringLiteral("Model"), QStringLiteral("EOS R5")},
    {QStringLiteral("DateTimeOriginal"), QStringLiteral("2024:05:06 07:08:09")}};

// Every test here runs the real exiftool that the machine has.
class ExifServiceTest : public testing::Test {
 protected:
  // Runs before each test body, so a test that needs another search path sets its own afterwards,
  // as MissingToolRaisesItsHint does.
  void SetUp() override { sandbox.setPath({testsupport::realExiftoolFolder()}); }

  QString photoWithExif(const QString& relative) {
    const QString photo = sandbox.writeFile(relative, testsupport::tinyJpeg());
    exif::write(photo, kCameraTags);
    return photo;
  }

  // The copy as a worker runs it; its target, or nothing after a failure.
  std::optional<File> copy(const QString& source, const QString& target) {
    // Only success or failure survives this helper; a test that needs the failure's kind or reason
    // calls copyExif itself.
    const ToolResult<File> copied = inFreshContext(
        [&] { return ExifService::instance().copyExif(File(source), File(target)); });
    if (!copied) return std::nullopt;
    return copied.value();
  }

  // googletest builds a new fixture object for each test, so no test sees the files or the search
  // path of another.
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
  // A 1 x 1 result shows no layout: its orientation becomes 1 whatever the photo's.
  EXPECT_EQ(printed, "[PROCESS] /usr/bin/exiftool -fast -tagsFromFile " + source.toUtf8() +
                         " -exif -icc_profile " + target.toUtf8() +
                         " -execute -fast -tagsFromFile " + source.toUtf8() +
                         " -IFD0:Orientation#<${Orientation#;$_=1} -IFD1:all= " + target.toUtf8() +
                         "\n");
}

TEST_F(ExifServiceTest, BackupOfARelativeTargetIsFoundFromItsAbsolutePath) {
  const QString source = photoWithExif(QStringLiteral("cat.jpeg"));
  sandbox.writeFile(QStringLiteral("u2net/cat.png"), testsupport::tinyPng());
  const QString previous = QDir::currentPath();
  // The current folder belongs to the whole process. It is put back right after the copy, before
  // the first assertion that could leave the test early.
  QDir::setCurrent(sandbox.path());
  const auto result = copy(source, QStringLiteral("u2net/cat.png"));
  QDir::setCurrent(previous);

  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(QFileInfo::exists(sandbox.path(QStringLiteral("u2net/cat.png_original"))));
  EXPECT_EQ(exif::read(sandbox.path(QStringLiteral("u2net/cat.png")), kTags), kCameraTags);
}

// An empty capture means that no "[PROCESS]" line was printed for either copy, and the target
// without a Make shows that the first one wrote nothing.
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

// A "<target>_original" that was there before the copy is not the copy's to
// remove or to restore from, whether the copy fails or works.
TEST_F(ExifServiceTest, ABackupThatWasThereBeforeStaysAsItWas) {
  const QString source = photoWithExif(QStringLiteral("cat.jpeg"));
  // Both rounds use the same two names: writeFile puts fresh contents into broken.png and its
  // "_original" before each copy, so the second round does not depend on what the first left.
  for (const bool copyWorks : {false, true}) {
    SCOPED_TRACE(copyWorks ? "the copy works" : "the copy fails");
    // Not a PNG at all: exiftool refuses to write into it.
    const QString target = sandbox.writeFile(QStringLiteral("broken.png"),
                                             copyWorks ? testsupport::tinyPng() : "not an image");
    const QString backup =
        sandbox.writeFile(QStringLiteral("broken.png_original"), "earlier backup");
    EXPECT_EQ(copy(source, target).has_value(), copyWorks);
    QFile kept(backup);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier backup");
  }
}

// Success is judged by the exit code and not by whether a tag arrived: the copy returns its target
// although Make is still empty there.
TEST_F(ExifServiceTest, SourceWithoutExifFollowsTheToolsExitCode) {
  const QString source = sandbox.writeFile(QStringLiteral("plain.jpeg"), testsupport::tinyJpeg());
  const QString target = sandbox.writeFile(QStringLiteral("plain.png"), testsupport::tinyPng());
  // exiftool has nothing to copy, says so, and exits with 0.
  const auto result = copy(source, target);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(exif::read(target, kTags)[QStringLiteral("Make")], QString());
}

// The photo's orientation and stored size are exiftool's to read, so a format
// that Qt reads no orientation from (EXIF in a PNG) is treated like a JPEG.
TEST_F(ExifServiceTest, ResultSizeDecidesWhetherThePhotosOrientationStillHolds) {
  // Hands back the result of save, which picks the format from the file's suffix, so that the
  // caller can assert on it; ASSERT_TRUE itself cannot be used in a lambda that returns a value.
  const auto writeImage = [](const QString& path, int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    return image.save(path);
  };
  // Stored as 48 x 32 with orientation 6, which asks a viewer to turn the picture a quarter
  // clockwise, so upright it is 32 x 48.
  const QString source = sandbox.path(QStringLiteral("photo.png"));
  ASSERT_TRUE(writeImage(source, 48, 32));
  // The "#" after a tag name makes exiftool use the number itself, here 6, in place of its
  // description in words.
  exif::write(source, {{QStringLiteral("Orientation#"), QStringLiteral("6")},
                       {QStringLiteral("Make"), QStringLiteral("Canon")}});
  // Target sizes with the orientation expected after the copy. At 32 x 48 the sides are swapped
  // against the stored 48 x 32, so the pixels are already upright and keeping 6 would turn them a
  // second time. At 48 x 32 they still lie as stored and need the 6.
  const struct {
    int width, height;
    QString orientation;
  } cases[] = {
      {32, 48, QStringLiteral("1")},  // turned upright by the tool
      {48, 32, QStringLiteral("6")},  // stored layout kept
      {40, 40, QStringLiteral("1")},  // a square result shows nothing: upright assumed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.width).arg(c.height).toStdString());
    const QString target = sandbox.path(QStringLiteral("result.png"));
    // Saving writes the whole file anew, so no orientation from the round before is left in it.
    ASSERT_TRUE(writeImage(target, c.width, c.height));
    ASSERT_TRUE(copy(source, target).has_value());
    EXPECT_EQ(exif::read(target, {QStringLiteral("Orientation#"), QStringLiteral("Make")}),
              (QMap<QString, QString>{{QStringLiteral("Orientation#"), c.orientation},
                                      {QStringLiteral("Make"), QStringLiteral("Canon")}}));
  }
}

// Each way the copy can fail is a value of its kind, and leaves the cut-out as
// it was with nothing of exiftool's beside it; the throwing form answers
// nothing or raises by that kind.
TEST_F(ExifServiceTest, EachFailureHasItsKindAndLeavesTheTargetAsItWas) {
  // Two separate choices for a case: which exiftool the sandbox offers, and what doCopy must do
  // with it.
  enum class Exiftool { real, missing, cannotStart, failsAfterFirstStep };
  enum class Thin { file, nothing, missingTool, cannotStart };
  // An empty kind means that the copy must succeed. The reason is only the start of the expected
  // text, because what follows can depend on the machine, such as a path or exiftool's own
  // message.
  struct Case {
    const char* name;
    Exiftool exiftool;
    bool photoThere;
    QByteArray target;
    std::optional<ToolFailureKind> kind;
    QString reason;
    Thin thin;
  };
  const QByteArray png = testsupport::tinyPng();
  const Case cases[] = {
      {"done", Exiftool::real, true, png, std::nullopt, QString(), Thin::file},
      {"the photo is gone", Exiftool::real, false, png, ToolFailureKind::inputMissing,
       QStringLiteral("the photo or its cut-out is no longer there"), Thin::nothing},
      {"not installed", Exiftool::missing, true, png, ToolFailureKind::toolMissing,
       testsupport::kExifHint, Thin::missingTool},
      {"cannot start", Exiftool::cannotStart, true, png, ToolFailureKind::couldNotStart,
       QStringLiteral("Cannot start "), Thin::cannotStart},
      {"the target is no image", Exiftool::real, true, "not an image", ToolFailureKind::toolFailed,
       QStringLiteral("exiftool exited with 1: "), Thin::nothing},
      // Its first step wrote the photo's tags, the photo's orientation among
      // them: the target goes back to what it was.
      {"ended after its first step", Exiftool::failsAfterFirstStep, true, png,
       ToolFailureKind::toolFailed,
       QStringLiteral("exiftool exited with 1: Error: ended between its steps"), Thin::nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own sandbox, so a script or search path set for one cannot reach the next.
    ToolSandbox local;
    switch (c.exiftool) {
      case Exiftool::real:
        local.setPath({testsupport::realExiftoolFolder()});
        break;
      case Exiftool::missing:
        // No exiftool is written into this folder, so the search finds none.
        local.setPath({QStringLiteral("exif")});
        break;
      case Exiftool::cannotStart:
        // The file is there and executable, so the search finds it, but its interpreter does not
        // exist and the start fails. That keeps couldNotStart apart from toolMissing.
        local.writeExecutable(QStringLiteral("exif/exiftool"), "#!/nonexistent/perl\n");
        local.setPath({QStringLiteral("exif")});
        break;
      // With the arguments A B -execute C the first loop counts n=2. The second shifts all four
      // away and appends the first two again, which leaves A B. A failure of the real exiftool
      // exits with 2, so the expected "exited with 1" also proves that the first step had done its
      // work.
      case Exiftool::failsAfterFirstStep:
        // The real exiftool with the arguments before "-execute" only, then
        // an end before the second step.
        local.writeExecutable(
            QStringLiteral("exif/exiftool"),
            "#!/bin/sh\n"
            "n=0\n"
            "for a in \"$@\"; do [ \"$a\" = -execute ] && break; n=$((n+1)); done\n"
            "i=0\n"
            "for a in \"$@\"; do shift; [ $i -lt $n ] && set -- \"$@\" \"$a\"; i=$((i+1)); done\n"
            "/usr/bin/exiftool \"$@\" || exit 2\n"
            "echo 'Error: ended between its steps' >&2\n"
            "exit 1\n");
        local.setPath({QStringLiteral("exif")});
        break;
    }
    // Set even when no photo is written, so that copyExif is given a path with nothing behind it.
    QString source = local.path(QStringLiteral("photos/cat.jpeg"));
    if (c.photoThere) {
      local.writeFile(QStringLiteral("photos/cat.jpeg"), testsupport::tinyJpeg());
      exif::write(source, kCameraTags);
    }
    const QString target = local.writeFile(QStringLiteral("photos/u2net/cat.png"), c.target);
    StdoutCapture console;

    const ToolResult<File> copied = inFreshContext(
        [&] { return ExifService::instance().copyExif(File(source), File(target)); });
    EXPECT_EQ(copied.ok(), !c.kind.has_value());
    // The check above does not end the test, so kind is tested again before it is read: a "done"
    // case that fails has no kind to compare.
    if (copied) {
      EXPECT_EQ(copied.value().path(), target);
      EXPECT_EQ(exif::read(target, kTags), kCameraTags);
    } else if (c.kind) {
      EXPECT_EQ(copied.failure().kind, *c.kind);
      EXPECT_TRUE(copied.failure().reason.startsWith(c.reason))
          << copied.failure().reason.toStdString();
      QFile file(target);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), c.target) << "the target is as it was";
    }
    // Hidden entries are listed too, so a backup or a temporary file beside the cut-out would show
    // up here.
    EXPECT_EQ(QDir(local.path(QStringLiteral("photos/u2net")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("cat.png")});

    // Runs the copy a second time over the same files. It is a lambda so that EXPECT_THROW can
    // wrap the call itself.
    const auto thin = [&] {
      return inFreshContext(
          [&] { return ExifService::instance().doCopy(File(source), File(target)); });
    };
    // A missing input and a failed tool both give an empty optional; a tool that is absent or
    // cannot start raises, each with its own exception type.
    switch (c.thin) {
      case Thin::file:
        EXPECT_EQ(thin(), std::optional<File>(File(target)));
        break;
      case Thin::nothing:
        EXPECT_EQ(thin(), std::nullopt);
        break;
      case Thin::missingTool:
        EXPECT_THROW(thin(), LocalServiceNotPresentException);
        break;
      case Thin::cannotStart:
        EXPECT_THROW(thin(), toolkit::ProcessException);
        break;
    }
  }
}

TEST_F(ExifServiceTest, MissingToolRaisesItsHint) {
  sandbox.setPath({QStringLiteral("empty")});
  inFreshContext([] {
    // Caught by hand and not with EXPECT_THROW, because the message is compared as well.
    try {
      ExifService::instance().isPresent();
      ADD_FAILURE() << "a missing exiftool must raise";
    } catch (const LocalServiceNotPresentException& missing) {
      EXPECT_EQ(missing.message, testsupport::kExifHint);
    }
    // The failed search leaves no remembered answer behind. It is read inside the same context as
    // the call that raised.
    EXPECT_EQ(ExifService::instance().present, std::nullopt);
  });
}

}  // namespace
