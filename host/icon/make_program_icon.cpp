// Writes the program's icon at build time: the app bar's badge as SVG, and
// PNG renderings of it at the sizes desktops look for.
//
//   make_program_icon OUTPUT_DIR SIZE...
//
// Writes OUTPUT_DIR/cutwell.svg and OUTPUT_DIR/cutwell-<SIZE>.png.
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

#include "app/src/application/application_title.h"
#include "app/widgets/program_icon.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_program_icon OUTPUT_DIR SIZE...\n");
    return 2;
  }
  // The badge the app bar shows next to the program's title.
  const QByteArray svg = ProgramIcon::svg(applicationTitle()).toUtf8();
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QSaveFile out(folder + QStringLiteral("/cutwell.svg"));
  if (!out.open(QIODevice::WriteOnly) || out.write(svg) != svg.size() || !out.commit()) {
    std::fprintf(stderr, "make_program_icon: cannot write %s\n", qPrintable(out.fileName()));
    return 1;
  }
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "make_program_icon: the icon's SVG does not render\n");
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = QByteArray(argv[i]).toInt();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    const QString file = folder + QStringLiteral("/cutwell-%1.png").arg(size);
    if (!image.save(file)) {
      std::fprintf(stderr, "make_program_icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
