// The EXIF step of a photo, with exiftool started for each copy against one
// exiftool kept running for all of them, on the same photo and the same
// cut-outs, in one process. Prints the time per photo of each and their ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

#include "app/tools/services/exif_service.h"
#include "app/tools/services/exif_session.h"
#include "toolkit/foundation/child_process.h"

namespace {

constexpr int kPhotos = 20;

QString cutOut(const QTemporaryDir& folder, const QString& name) {
  const QString path = folder.filePath(name);
  QImage image(640, 480, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.save(path, "PNG");
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QTemporaryDir folder;
  const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
  QImage(1600, 1200, QImage::Format_RGB32).save(photo, "JPEG");
  toolkit::runProcessSync({QStringLiteral("/usr/bin/exiftool"), QStringLiteral("-q"),
                           QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Canon"),
                           QStringLiteral("-Model=EOS R5"), QStringLiteral("-Orientation#=6"),
                           photo});

  const auto timePerPhoto = [&](const QString& prefix, const auto& copy) {
    QElapsedTimer timer;
    qint64 elapsed = 0;
    for (int i = 0; i < kPhotos; ++i) {
      const QString result = cutOut(folder, prefix + QString::number(i) + QStringLiteral(".png"));
      timer.start();
      if (!copy(toolkit::File(photo), toolkit::File(result))) {
        std::fprintf(stderr, "the %s copy failed\n", qPrintable(prefix));
        std::exit(1);
      }
      elapsed += timer.nsecsElapsed();
    }
    return elapsed / 1e6 / kPhotos;
  };
  const double oneOff = timePerPhoto(QStringLiteral("one-off"), [](auto source, auto result) {
    return ExifService::instance().copyExif(source, result).ok();
  });
  ExifSession session(QStringLiteral("/usr/bin/exiftool"));
  // The kept exiftool's start counts: it is paid once per worker.
  const double kept = timePerPhoto(QStringLiteral("kept"), [&](auto source, auto result) {
    return session.copyExif(source, result).ok();
  });
  std::printf("exif step ms per photo, one-off exiftool: %.1f\n", oneOff);
  std::printf("exif step ms per photo, kept exiftool: %.1f\n", kept);
  std::printf("exif step ratio kept/one-off: %.2f\n", kept / oneOff);
  return 0;
}
