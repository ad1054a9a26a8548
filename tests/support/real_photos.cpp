#include "tests/support/real_photos.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <stdexcept>

#include "tests/support/exif_probe.h"
#include "toolkit/foundation/child_process.h"

namespace testsupport::realphotos {
namespace {

// A warm gradient behind a dark figure: a head and shoulders, off centre.
QImage scene(QSize size, int seed = 0) {
  QImage image(size, QImage::Format_ARGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(250, 220, 170));
  sky.setColorAt(1, QColor(120, 170, 220));
  painter.fillRect(image.rect(), sky);
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = size.width();
  const double h = size.height();
  const double x = w * (0.4 + 0.05 * (seed % 5));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40 + 10 * (seed % 7), 50, 60));
  painter.drawEllipse(QPointF(x, h * 0.35), w * 0.12, h * 0.16);
  painter.drawRoundedRect(QRectF(x - w * 0.22, h * 0.52, w * 0.44, h * 0.6), w * 0.08, w * 0.08);
  return image;
}

void save(const QImage& image, const QString& path, const char* format) {
  if (!image.save(path, format, 90)) throw std::runtime_error("cannot write " + path.toStdString());
}

void writeCmykJpeg(const QString& path) {
  const QString rgb = path + QStringLiteral(".rgb.png");
  save(scene({200, 150}), rgb, "PNG");
  const auto outcome = toolkit::runProcessSync(
      {QStringLiteral("/usr/bin/python3"), QStringLiteral("-c"),
       QStringLiteral("import sys; from PIL import Image\n"
                      "Image.open(sys.argv[1]).convert('CMYK').save(sys.argv[2], quality=90)"),
       rgb, path});
  QFile::remove(rgb);
  if (outcome.exitCode != 0) {
    throw std::runtime_error("Pillow cannot write a CMYK JPEG: " +
                             outcome.standardError.toStdString());
  }
}

}  // namespace

QList<Kind> kinds() {
  return {{kTurned, "a JPEG stored turned (EXIF Orientation 6) with a camera make"},
          {kRgba, "an RGBA PNG"},
          {QStringLiteral("palette.png"), "a palette PNG"},
          {QStringLiteral("grey.jpg"), "a grey JPEG"},
          {QStringLiteral("cmyk.jpg"), "a CMYK JPEG"},
          {QStringLiteral("deep.png"), "a 16-bit PNG"},
          {QStringLiteral("large.jpg"), "a 3000 x 2000 JPEG"}};
}

QString write(const QString& folder, const QString& fileName) {
  QDir().mkpath(folder);
  const QString path = folder + QLatin1Char('/') + fileName;
  if (fileName == kTurned) {
    // Stored lying on its side: a viewer turns it a quarter clockwise.
    save(scene({160, 120}).transformed(QTransform().rotate(-90)), path, "JPEG");
    exif::write(path, {{QStringLiteral("Orientation#"), QStringLiteral("6")},
                       {QStringLiteral("Make"), kCameraMake}});
  } else if (fileName == kRgba) {
    QImage image = scene({160, 120});
    // A transparent corner, a half-transparent band, and a transparent hole
    // in the figure's body, each keeping its colour under the alpha: what
    // the tool makes of colour where the photo is clear shows there.
    const QRect hole(70, 80, 20, 20);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        QColor colour = image.pixelColor(x, y);
        if (x + y < 30 || hole.contains(x, y)) {
          colour.setAlpha(0);
        } else if (x > image.width() - 20) {
          colour.setAlpha(128);
        }
        image.setPixelColor(x, y, colour);
      }
    }
    save(image, path, "PNG");
  } else if (fileName == QStringLiteral("palette.png")) {
    save(scene({160, 120}).convertToFormat(QImage::Format_Indexed8), path, "PNG");
  } else if (fileName == QStringLiteral("grey.jpg")) {
    save(scene({160, 120}).convertToFormat(QImage::Format_Grayscale8), path, "JPEG");
  } else if (fileName == QStringLiteral("cmyk.jpg")) {
    writeCmykJpeg(path);
  } else if (fileName == QStringLiteral("deep.png")) {
    save(scene({160, 120}).convertToFormat(QImage::Format_RGBX64), path, "PNG");
  } else if (fileName == QStringLiteral("large.jpg")) {
    save(scene({3000, 2000}).convertToFormat(QImage::Format_RGB32), path, "JPEG");
  } else {
    throw std::invalid_argument("no such photo kind: " + fileName.toStdString());
  }
  return path;
}

QString writeScene(const QString& path, int seed) {
  QDir().mkpath(QFileInfo(path).path());
  save(scene({96, 72}, seed).convertToFormat(QImage::Format_RGB32), path, "PNG");
  return path;
}

QString pixelDifference(const QString& expected, const QString& actual) {
  QImageReader expectedReader(expected);
  QImageReader actualReader(actual);
  // As stored: the cut-outs carry no orientation of their own to apply.
  expectedReader.setAutoTransform(false);
  actualReader.setAutoTransform(false);
  const QImage want = expectedReader.read().convertToFormat(QImage::Format_RGBA8888);
  const QImage got = actualReader.read().convertToFormat(QImage::Format_RGBA8888);
  if (want.isNull()) return QStringLiteral("cannot read ") + expected;
  if (got.isNull()) return QStringLiteral("cannot read ") + actual;
  if (want.size() != got.size()) {
    return QStringLiteral("%1 x %2 instead of %3 x %4")
        .arg(got.width())
        .arg(got.height())
        .arg(want.width())
        .arg(want.height());
  }
  qsizetype differing = 0;
  for (int y = 0; y < want.height(); ++y) {
    const auto* a = reinterpret_cast<const quint32*>(want.constScanLine(y));
    const auto* b = reinterpret_cast<const quint32*>(got.constScanLine(y));
    for (int x = 0; x < want.width(); ++x) differing += a[x] != b[x] ? 1 : 0;
  }
  if (differing == 0) return {};
  return QStringLiteral("%1 of %2 pixels differ").arg(differing).arg(want.width() * want.height());
}

}  // namespace testsupport::realphotos
