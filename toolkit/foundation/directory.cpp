#include "toolkit/foundation/directory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "toolkit/foundation/file_system_exception.h"
#include "toolkit/foundation/paths.h"

namespace toolkit {

bool Directory::existsSync() const {
  if (path_.isEmpty()) return false;
  return QFileInfo(path_).isDir();
}

namespace {

// Why the folders of `path` cannot all be made, in the system's words for a
// person: the first level that refuses tells.
QString refusalOf(const QString& path) {
  const QStringList levels = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString walked;
  int error = EIO;
  for (const QString& level : levels) {
    walked += QLatin1Char('/') + level;
    const QByteArray encoded = QFile::encodeName(walked);
    struct stat info {};
    if (::stat(encoded.constData(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      error = ENOTDIR;
      break;
    }
    if (::mkdir(encoded.constData(), 0777) != 0 && errno != EEXIST) {
      error = errno;
      break;
    }
  }
  switch (error) {
    case EACCES:
    case EPERM:
      return QStringLiteral("permission denied");
    case ENOTDIR:
    case EEXIST:
      return QStringLiteral("a file is in the way");
    case ENOSPC:
    case EDQUOT:
      return QStringLiteral("no space left");
    case EROFS:
      return QStringLiteral("the disk is read-only");
    default:
      return QString::fromLocal8Bit(std::strerror(error)).toLower();
  }
}

}  // namespace

void Directory::createRecursiveSync() const {
  // mkpath succeeds for a folder that is already there, and a folder that a
  // concurrent job made between our test and our mkdir is there afterwards, so
  // the only question that matters is whether it exists once we are done.
  if (QDir().mkpath(path_) || existsSync()) return;
  throw FileSystemException(
      QStringLiteral("Cannot create directory (") + refusalOf(absolutePath()) + QLatin1Char(')'),
      path_);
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
