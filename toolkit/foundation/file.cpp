/*
 * Answers questions about a path and deletes the file it names, asking the disk afresh on each
 * query, with no state kept between calls.
 */
#include "toolkit/foundation/file.h"

#include <QFile>
#include <QFileInfo>

#include "toolkit/foundation/file_system_exception.h"
#include "toolkit/foundation/paths.h"

namespace toolkit {

bool File::existsSync() const {
  if (path_.isEmpty()) return false;
  const QFileInfo info(path_);
  // exists() follows links, so a link whose target is gone gives false.
  return info.exists() && !info.isDir();
}

QString File::absolutePath() const {
  return paths::absolute(path_);
}

QString File::parentPath() const {
  return paths::parentOf(path_);
}

void File::deleteSync() const {
  QFile file(path_);
  if (!file.remove()) {
    throw FileSystemException(
        QStringLiteral("Cannot delete file (") + file.errorString() + QStringLiteral(")"), path_);
  }
}

}  // namespace toolkit
