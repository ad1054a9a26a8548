#include "app/src/warm/installed_script.h"

#include <dlfcn.h>

#include <QFileInfo>

namespace {

// Any object of this library: its address tells dladdr which file we are.
const char kLocationProbe = 0;

}  // namespace

QString installedScript(const QString& fileName) {
  Dl_info info{};
  if (dladdr(&kLocationProbe, &info) == 0 || info.dli_fname == nullptr) return {};
  const QString script = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
                         QLatin1Char('/') + fileName;
  return QFileInfo(script).isFile() ? script : QString();
}
