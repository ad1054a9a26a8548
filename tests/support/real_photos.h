#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace testsupport {

// Photos of the kinds rembg meets, made when a test asks for them (nothing
// binary is kept in the tree), each a drawn scene with a clear subject on a
// background so that the model has something to cut.
namespace realphotos {

// The camera make that the turned photo carries.
inline const QString kCameraMake = QStringLiteral("ZR Test Camera");

// A photo's file name (which says what it is) and what it holds.
struct Kind {
  QString fileName;
  const char* what;
};

// The table: a JPEG stored turned (EXIF Orientation 6, camera make
// kCameraMake), an RGBA PNG, a palette PNG, a grey JPEG, a CMYK JPEG, a 16-bit
// PNG and a 3000 x 2000 JPEG.
QList<Kind> kinds();

// The turned JPEG's name in kinds().
inline const QString kTurned = QStringLiteral("turned.jpg");
// The RGBA PNG's name in kinds().
inline const QString kRgba = QStringLiteral("rgba.png");

// Writes the photo called `fileName` (one of kinds()) into `folder` and
// returns its path. Throws when it cannot (Pillow, from Debian's python3-pil,
// writes the CMYK JPEG; exiftool tags the turned one).
QString write(const QString& folder, const QString& fileName);

// A small plain PNG scene, `seed` moving its subject, for runs of many photos.
QString writeScene(const QString& path, int seed);

// Where `actual` differs from `expected`, both read as 8-bit RGBA; empty when
// they hold the same pixels. Any thread.
QString pixelDifference(const QString& expected, const QString& actual);

}  // namespace realphotos
}  // namespace testsupport
