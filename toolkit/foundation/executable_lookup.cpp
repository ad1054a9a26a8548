/*
 * Looks a bare name up in an ordered list of directories and returns the first file that
 * qualifies. The two public functions differ only in the list they hand to searchDirectories().
 */
#include "toolkit/foundation/executable_lookup.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace toolkit {
namespace {

QStringList processSearchPath() {
  return qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

bool hasAnyExecuteBit(const QFileInfo& info) {
  return info.permissions() &
         (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

std::optional<QString> searchDirectories(const QString& name, const QStringList& directories) {
  if (name.isEmpty() || name.contains(QLatin1Char('/'))) return std::nullopt;
  QSet<QString> seen;
  for (const QString& directory : directories) {
    // Entries are compared as written: "/a" and "/a/" are both tried, and the second finds nothing
    // new.
    if (seen.contains(directory)) continue;
    seen.insert(directory);
    // Directory "/opt/x/../bin" with name "cc" gives "/opt/bin/cc"; a relative directory is taken
    // from the working directory.
    const QString candidate = QDir::cleanPath(QDir(directory).absoluteFilePath(name));
    const QFileInfo info(candidate);
    if (info.isFile() && hasAnyExecuteBit(info)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<QString> findExecutable(const QString& name, const QString& searchPath) {
  QStringList directories = searchPath.split(QLatin1Char(':'), Qt::SkipEmptyParts);
  // Appended last, so a match in searchPath wins over PATH.
  directories += processSearchPath();
  return searchDirectories(name, directories);
}

std::optional<QString> findExecutableOnProcessPath(const QString& name) {
  return searchDirectories(name, processSearchPath());
}

}  // namespace toolkit
