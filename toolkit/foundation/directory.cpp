#include "toolkit/foundation/directory.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "toolkit/foundation/file_system_exception.h"
#include "toolkit/foundation/paths.h"

namespace toolkit {

bool Directory::existsSync() const {
  if (path_.isEmpty()) return false;
  return QFileInfo(path_).isDir();
}

void Directory::createRecursiveSync() const {
  // mkpath succeeds for a folder that is already there, and a folder that a
  // concurrent job made between our test and our mkdir is there afterwards, so
  // the only question that matters is whether it exists once we are done.
  if (QDir().mkpath(path_) || existsSync()) return;
  throw FileSystemException(QStringLiteral("Cannot create directory"), path_);
}

bool Directory::hasEntriesSync() const {
  if (!existsSync()) return false;
  QDirIterator it(path_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  return it.hasNext();
}

QString Directory::absolutePath() const {
  return paths::absolute(path_);
}

}  // namespace toolkit
