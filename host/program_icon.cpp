#include "host/program_icon.h"

#include <QDirIterator>

// Outside any namespace, as Qt asks. The resource lives in a static library,
// whose initialiser a linker may drop.
static void initProgramIconResource() {
  Q_INIT_RESOURCE(program_icon);
}

QIcon programIcon() {
  initProgramIconResource();
  QIcon icon;
  // Bitmaps only: they need no SVG icon engine on the desktop.
  QDirIterator pngs(QStringLiteral(":/program_icon"), {QStringLiteral("*.png")});
  while (pngs.hasNext()) icon.addFile(pngs.next());
  return icon;
}
