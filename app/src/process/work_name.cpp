#include "app/src/process/work_name.h"

#include "app/core/file_hold.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

namespace WorkName {
namespace {

const QRegularExpression& workNamePattern() {
  static const QRegularExpression pattern(QStringLiteral(
      "^(\\.zr-([1-9][0-9]{0,17})-[0-9a-f]{1,16}\\.png)(?:_exiftool_tmp|_original|_record)?$"));
  return pattern;
}

}  // namespace

QString next() {
  return QStringLiteral(".zr-") + QString::number(QCoreApplication::applicationPid()) +
         QLatin1Char('-') +
         QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')) +
         QStringLiteral(".png");
}

std::optional<qint64> pidOf(const QString& fileName) {
  const QRegularExpressionMatch match = workNamePattern().match(fileName);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(2).toLongLong();
}

int removeLeftBehind(const QString& folder) {
  const int dir = ::open(QFile::encodeName(folder).constData(),
                         O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) return 0;
  std::vector<QByteArray> names;
  if (DIR* listing = ::fdopendir(::dup(dir))) {
    while (const dirent* entry = ::readdir(listing)) {
      if (entry->d_name[0] == '.' && std::strncmp(entry->d_name, ".zr-", 4) == 0) {
        names.emplace_back(entry->d_name);
      }
    }
    ::closedir(listing);
  }
  int removed = 0;
  for (const QByteArray& name : names) {
    const QRegularExpressionMatch match = workNamePattern().match(QFile::decodeName(name));
    if (!match.hasMatch()) continue;
    // A file beside a work file is judged by the work file's lock while that
    // is there, else by its own.
    const QByteArray work = QFile::encodeName(match.captured(1));
    struct stat info {};
    const bool workThere = ::fstatat(dir, work.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    const FileHold::Holder holder =
        FileHold::holderOf(dir, workThere ? work.constData() : name.constData(), false);
    if (::fstatat(dir, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!FileHold::maySweep(holder, info.st_mtime)) continue;
    if (::unlinkat(dir, name.constData(), 0) == 0) ++removed;
  }
  ::close(dir);
  return removed;
}

}  // namespace WorkName
