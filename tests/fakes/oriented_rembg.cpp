// A stand-in for `rembg i -m <model> <input> <output>` that reads the photo as
// the real tool does and writes a PNG that holds pixels only: no EXIF, no
// colour profile, no text. By default it turns the pixels upright by the
// photo's EXIF orientation, as current versions of the tool do; with
// --keep-layout first it keeps the stored layout, as older versions did.
// Fails with a message on standard error and exit code 1.
#include <QColorSpace>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <cstdio>

namespace {

int fail(const QString& message) {
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QStringList arguments = application.arguments().mid(1);
  const bool keepLayout =
      !arguments.isEmpty() && arguments.first() == QStringLiteral("--keep-layout");
  if (keepLayout) arguments.removeFirst();
  if (arguments.size() != 5 || arguments[0] != QStringLiteral("i") ||
      arguments[1] != QStringLiteral("-m")) {
    return fail(QStringLiteral("usage: rembg i -m <model> <input> <output>"));
  }

  QImageReader reader(arguments[3]);
  reader.setAutoTransform(!keepLayout);
  QImage photo = reader.read();
  if (photo.isNull())
    return fail(QStringLiteral("cannot read ") + arguments[3] + QStringLiteral(": ") +
                reader.errorString());

  // A cut-out has an alpha channel; nothing of the photo's metadata goes along.
  QImage cutOut = photo.convertToFormat(QImage::Format_ARGB32);
  cutOut.setColorSpace(QColorSpace());
  for (const QString& key : cutOut.textKeys()) cutOut.setText(key, QString());
  if (!cutOut.save(arguments[4], "PNG"))
    return fail(QStringLiteral("cannot write ") + arguments[4]);
  return 0;
}
