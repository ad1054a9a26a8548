/*
 * Finds the two icon fonts beside the library file and registers them with Qt. The call without
 * arguments goes through the one for a single family, which picks the file name, notes the attempt
 * and passes the full path to loadFont. Both outcomes live in one process-wide registry without a
 * lock, which is why callers stay on the main thread.
 */
#include "app/widgets/icons/zr_icon_fonts.h"

#include <dlfcn.h>

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>
#include <cstdio>
#include <utility>

namespace {

// Any object of this library: its address tells dladdr which file we are.
const char kLocationProbe = 0;

struct Registry {
  // Holds families tried, whether or not it worked; `families` holds just those that succeeded, so
  // it is a subset.
  QSet<QString> attempted;
  QSet<QString> families;
};

Registry& registry() {
  static Registry instance;
  return instance;
}

void report(const QString& family, const QString& why) {
  const QByteArray line =
      QStringLiteral("ZRIconFonts: icon font \"%1\" not loaded: %2; its icons stay empty\n")
          .arg(family, why)
          .toLocal8Bit();
  std::fputs(line.constData(), stderr);
  std::fflush(stderr);
}

}  // namespace

QString ZRIconFonts::fontDirectory() {
  Dl_info info{};
  if (dladdr(&kLocationProbe, &info) == 0 || info.dli_fname == nullptr) return {};
  return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

bool ZRIconFonts::loadFont(const QString& path, const QString& family) {
  if (!QFileInfo(path).isFile()) {
    report(family, QStringLiteral("no file %1").arg(path));
    return false;
  }
  const int id = QFontDatabase::addApplicationFont(path);
  if (id < 0) {
    report(family, QStringLiteral("%1 is no font Qt can read").arg(path));
    return false;
  }
  const QStringList declared = QFontDatabase::applicationFontFamilies(id);
  // Glyphs are requested by family name, so a readable file that declares another name is useless
  // and gets unregistered again.
  if (!declared.contains(family)) {
    QFontDatabase::removeApplicationFont(id);
    report(family, QStringLiteral("%1 declares \"%2\" instead")
                       .arg(path, declared.join(QStringLiteral("\", \""))));
    return false;
  }
  return true;
}

void ZRIconFonts::ensureLoaded() {
  ensureLoaded(materialIconsOutlinedFamily());
  ensureLoaded(rerididizoroZavorFamily());
}

void ZRIconFonts::ensureLoaded(const QString& family) {
  Registry& fonts = registry();
  if (fonts.attempted.contains(family)) return;
  QString file;
  if (family == materialIconsOutlinedFamily()) {
    file = materialIconsOutlinedFile();
  } else if (family == rerididizoroZavorFamily()) {
    file = rerididizoroZavorFile();
  } else {
    return;
  }
  // Noted before the outcome is known: a font that fails is reported once and not tried again at
  // each later build.
  fonts.attempted.insert(family);
  const QString folder = fontDirectory();
  if (folder.isEmpty()) {
    report(family, QStringLiteral("the folder of the App library is unknown"));
  } else if (loadFont(QDir(folder).filePath(file), family)) {
    fonts.families.insert(family);
  }
}

bool ZRIconFonts::isLoaded(const QString& family) {
  return registry().families.contains(family);
}
