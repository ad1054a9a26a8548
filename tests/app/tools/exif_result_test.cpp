#include <gtest/gtest.h>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTransform>

#include "app/tools/services/exif_service.h"
#include "app/tools/services/remove_background_service.h"
#include "app/tools/tool_command.h"
#include "tests/support/exif_probe.h"
#include "tests/support/fresh_context.h"
#include "tests/support/oriented_rembg.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/directory.h"

// A cut-out keeps the photo's camera data and looks like the photo: upright in
// a viewer that applies EXIF, with the photo's colour profile, and without the
// preview of the uncut photo. Real photos made here, the real exiftool, and a
// background tool that decodes the photo as the real one does.
namespace {

using testsupport::OrientedRembg;
using testsupport::ToolSandbox;
using toolkit::File;
using Layout = OrientedRembg::Layout;
namespace exif = testsupport::exif;

const QMap<QString, QString> kCameraTags = {
    {QStringLiteral("Make"), QStringLiteral("Canon")},
    {QStringLiteral("Model"), QStringLiteral("EOS R5")},
    {QStringLiteral("DateTimeOriginal"), QStringLiteral("2024:05:06 07:08:09")}};

// How a viewer turns stored pixels for display, by the EXIF orientation
// (clockwise degrees; the mirrored orientations are not used here).
int displayTurn(int orientation) {
  switch (orientation) {
    case 1:
      return 0;
    case 3:
      return 180;
    case 6:
      return 90;
    case 8:
      return 270;
  }
  ADD_FAILURE() << "no turn for orientation " << orientation;
  return 0;
}

QImage shownByAViewer(const QImage& stored, int orientation) {
  return stored.transformed(QTransform().rotate(displayTurn(orientation)));
}

// The scene as the camera saw it: 32 x 48, portrait like a phone photo, a red
// quarter at the top left and a green one at the top right, on blue, so that
// any turn shows.
QImage uprightScene() {
  QImage scene(32, 48, QImage::Format_RGB32);
  scene.fill(Qt::blue);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) scene.setPixel(x, y, x < 16 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
  }
  return scene;
}

// Size and the colour of each quarter's middle, as a person would describe it.
QString describe(const QImage& image) {
  const auto colour = [&](int x, int y) {
    const QRgb pixel = image.pixel(x * image.width() / 4, y * image.height() / 4);
    if (qRed(pixel) > 160 && qGreen(pixel) < 96 && qBlue(pixel) < 96) return QStringLiteral("red");
    if (qGreen(pixel) > 160 && qRed(pixel) < 96 && qBlue(pixel) < 96)
      return QStringLiteral("green");
    if (qBlue(pixel) > 160 && qRed(pixel) < 96 && qGreen(pixel) < 96) return QStringLiteral("blue");
    return QStringLiteral("mixed");
  };
  return QStringLiteral("%1x%2 %3 %4 / %5 %6")
      .arg(image.width())
      .arg(image.height())
      .arg(colour(1, 1), colour(3, 1), colour(1, 3), colour(3, 3));
}

const QString kUpright = QStringLiteral("32x48 red green / blue blue");

// The file's EXIF orientation; 1, as viewers assume, when it has none.
int orientationOf(const QString& file) {
  const QString value =
      exif::read(file, {QStringLiteral("Orientation#")})[QStringLiteral("Orientation#")];
  return value.isEmpty() ? 1 : value.toInt();
}

// The decoded pixels, whatever profile the file carries.
QByteArray pixelsOf(const QString& file) {
  const QImage image = QImage(file).convertToFormat(QImage::Format_ARGB32);
  QByteArray pixels;
  for (int y = 0; y < image.height(); ++y) {
    pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
  }
  return pixels;
}

class ExifResultTest : public testing::Test {
 protected:
  void SetUp() override {
    // exiftool goes through a wrapper that records each run's argv, then runs
    // the real one.
    const QString calls = sandbox.makeDir(QStringLiteral("exiftool-calls"));
    sandbox.writeExecutable(QStringLiteral("tools/exiftool"),
                            "#!/bin/sh\nprintf '%s\\0' \"$0\" \"$@\" > '" + calls.toUtf8() +
                                "/'$$.args\nexec /usr/bin/exiftool \"$@\"\n");
  }

  // A JPEG photo of uprightScene() stored as a camera with this orientation
  // stores it, with camera tags, an EXIF thumbnail and, when asked, the Adobe
  // RGB profile.
  QString photo(int orientation, bool withProfile) {
    QImage stored = uprightScene().transformed(QTransform().rotate(-displayTurn(orientation)));
    if (withProfile) stored.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    const QString path = sandbox.path(QStringLiteral("photos/cat.jpg"));
    QDir().mkpath(sandbox.path(QStringLiteral("photos")));
    EXPECT_TRUE(stored.save(path, "JPEG", 100));
    const QString thumbnail = sandbox.path(QStringLiteral("thumbnail.jpg"));
    EXPECT_TRUE(stored.scaled(8, 12).save(thumbnail, "JPEG"));

    QMap<QString, QString> tags = kCameraTags;
    tags[QStringLiteral("Orientation#")] = QString::number(orientation);
    exif::write(path, tags);
    EXPECT_EQ(toolkit::runProcessSync({QStringLiteral("/usr/bin/exiftool"), QStringLiteral("-q"),
                                       QStringLiteral("-overwrite_original"),
                                       QStringLiteral("-ThumbnailImage<=") + thumbnail, path})
                  .exitCode,
              0);

    // The fixture is what it claims to be: Qt's own EXIF-aware reader shows
    // it upright, and so does the viewer these tests use.
    QImageReader reader(path);
    reader.setAutoTransform(true);
    EXPECT_EQ(describe(reader.read()), kUpright);
    EXPECT_EQ(describe(shownByAViewer(QImage(path), orientation)), kUpright);
    EXPECT_FALSE(exif::readBinary(path, QStringLiteral("ThumbnailImage")).isEmpty());
    return path;
  }

  // Runs the background tool, then the metadata copy, on `photo`, as the
  // per-image job does. Returns the result's path; `pixelsBefore` gets the
  // result's pixels as the tool wrote them, `printed` the console output.
  QString cutOutAndCopy(const QString& source, Layout layout) {
    const OrientedRembg rembg(sandbox, QStringLiteral("bin"), layout);
    sandbox.setPath({QStringLiteral("bin"), QStringLiteral("tools")});
    testsupport::StdoutCapture capture;
    const QString result = testsupport::inFreshContext([&] {
      RemoveBackgroundService& tool = RemoveBackgroundService::instance();
      EXPECT_TRUE(tool.isPresent());
      const auto cutOut = tool.doProcess(
          File(source), toolkit::Directory(sandbox.path(QStringLiteral("photos/u2net"))),
          QStringLiteral("u2net"));
      if (!cutOut) return QString();
      pixelsBefore = pixelsOf(cutOut->path());
      // Like the current tool, the cut-out carries nothing of the photo's.
      EXPECT_EQ(
          exif::read(cutOut->path(), {QStringLiteral("EXIF:all")})[QStringLiteral("EXIF:all")],
          QString());
      EXPECT_EQ(exif::readBinary(cutOut->path(), QStringLiteral("ICC_Profile")), QByteArray());
      ExifService& copy = ExifService::instance();
      EXPECT_TRUE(copy.isPresent());
      EXPECT_TRUE(copy.doCopy(File(source), *cutOut).has_value());
      return cutOut->path();
    });
    printed = capture.take();
    return result;
  }

  // The argv of every exiftool run so far, program first.
  QList<QStringList> exiftoolRuns() const {
    QList<QStringList> runs;
    const QDir folder(sandbox.path(QStringLiteral("exiftool-calls")));
    for (const QString& name : folder.entryList(QDir::Files)) {
      QFile log(folder.filePath(name));
      log.open(QIODevice::ReadOnly);
      QByteArray bytes = log.readAll();
      bytes.chop(1);
      QStringList argv;
      for (const QByteArray& argument : bytes.split('\0')) argv << QString::fromUtf8(argument);
      runs << argv;
    }
    return runs;
  }

  ToolSandbox sandbox;
  QByteArray pixelsBefore;
  QByteArray printed;
};

struct OrientationCase {
  int photoOrientation;
  Layout layout;
  int resultOrientation;
};

class ExifResultOrientationTest : public ExifResultTest,
                                  public testing::WithParamInterface<OrientationCase> {};

TEST_P(ExifResultOrientationTest, ResultStandsUprightWithTheCameraDataAndNoPreview) {
  const OrientationCase& c = GetParam();
  const QString source = photo(c.photoOrientation, false);
  const QString result = cutOutAndCopy(source, c.layout);
  ASSERT_FALSE(result.isEmpty());

  const int orientation = orientationOf(result);
  EXPECT_EQ(orientation, c.resultOrientation);
  // A half turn that the tool kept leaves the size as it was, so nothing tells
  // it from an upright result: the current tool's way is assumed there.
  if (!(c.layout == Layout::keptAsStored && c.photoOrientation == 3)) {
    EXPECT_EQ(describe(shownByAViewer(QImage(result), orientation)), kUpright);
  }
  EXPECT_EQ(exif::read(result, kCameraTags.keys()), kCameraTags);
  EXPECT_EQ(exif::readBinary(result, QStringLiteral("ThumbnailImage")), QByteArray());
  EXPECT_EQ(exif::read(result, {QStringLiteral("IFD1:all")})[QStringLiteral("IFD1:all")],
            QString());
  EXPECT_EQ(pixelsOf(result), pixelsBefore);

  // One exiftool run, and the console shows exactly the command that ran.
  const QList<QStringList> runs = exiftoolRuns();
  ASSERT_EQ(runs.size(), 1);
  EXPECT_TRUE(printed.contains(ToolCommand::processLine(runs[0]).toUtf8() + '\n'))
      << printed.constData();
  EXPECT_EQ(runs[0].last(), result);
}

INSTANTIATE_TEST_SUITE_P(FourOrientationsTwoTools, ExifResultOrientationTest,
                         testing::Values(OrientationCase{1, Layout::turnedUpright, 1},
                                         OrientationCase{3, Layout::turnedUpright, 1},
                                         OrientationCase{6, Layout::turnedUpright, 1},
                                         OrientationCase{8, Layout::turnedUpright, 1},
                                         OrientationCase{1, Layout::keptAsStored, 1},
                                         OrientationCase{3, Layout::keptAsStored, 1},
                                         OrientationCase{6, Layout::keptAsStored, 6},
                                         OrientationCase{8, Layout::keptAsStored, 8}),
                         [](const testing::TestParamInfo<OrientationCase>& testInfo) {
                           return std::string(testInfo.param.layout == Layout::turnedUpright
                                                  ? "Upright"
                                                  : "StoredLayout") +
                                  "Orientation" + std::to_string(testInfo.param.photoOrientation);
                         });

TEST_F(ExifResultTest, ThePhotosColourProfileGoesIntoTheResultUnchanged) {
  const QString source = photo(6, true);
  const QByteArray profile = exif::readBinary(source, QStringLiteral("ICC_Profile"));
  ASSERT_FALSE(profile.isEmpty());
  const QString result = cutOutAndCopy(source, Layout::turnedUpright);
  ASSERT_FALSE(result.isEmpty());
  // The tool wrote none; the copy brought the photo's, byte for byte.
  EXPECT_EQ(exif::readBinary(result, QStringLiteral("ICC_Profile")), profile);
  EXPECT_EQ(QImage(result).colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
  EXPECT_EQ(pixelsOf(result), pixelsBefore);
  EXPECT_EQ(orientationOf(result), 1);
}

TEST_F(ExifResultTest, APhotoWithoutProfileGivesAResultWithoutOne) {
  const QString source = photo(1, false);
  ASSERT_EQ(exif::readBinary(source, QStringLiteral("ICC_Profile")), QByteArray());
  const QString result = cutOutAndCopy(source, Layout::turnedUpright);
  ASSERT_FALSE(result.isEmpty());
  EXPECT_EQ(exif::readBinary(result, QStringLiteral("ICC_Profile")), QByteArray());
  EXPECT_FALSE(QImage(result).colorSpace().isValid());
  EXPECT_EQ(exif::read(result, kCameraTags.keys()), kCameraTags);
}

TEST_F(ExifResultTest, APhotoWithoutExifGetsNoOrientationEither) {
  const QString source = sandbox.path(QStringLiteral("photos/plain.jpg"));
  QDir().mkpath(sandbox.path(QStringLiteral("photos")));
  ASSERT_TRUE(uprightScene().save(source, "JPEG", 100));
  const QString result = cutOutAndCopy(source, Layout::turnedUpright);
  ASSERT_FALSE(result.isEmpty());
  EXPECT_EQ(exif::read(result, {QStringLiteral("EXIF:all")})[QStringLiteral("EXIF:all")],
            QString());
  EXPECT_EQ(describe(shownByAViewer(QImage(result), orientationOf(result))), kUpright);
}

}  // namespace
