#include "app/tools/services/exif_link_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>

#include "app/core/file_hold.h"
#include "app/core/zr_program_names.h"
#include "toolkit/foundation/system_env.h"

namespace ExifLinkFolder {
namespace {

// Makes every missing level of an absolute path, each closed to others.
bool makePrivatePath(const QString& folder) {
  const QStringList levels = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString walked;
  for (const QString& level : levels) {
    walked += QLatin1Char('/') + level;
    if (::mkdir(QFile::encodeName(walked).constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

}  // namespace

QString path() {
  const QString base = toolkit::SystemEnv::current().userRuntimeFolder();
  if (!base.startsWith(QLatin1Char('/'))) return QString();
  return ZRProgramNames::programFolderIn(base) + QStringLiteral("/exif-links");
}

std::optional<QString> ensure() {
  const QString folder = path();
  // A "%" in the folder's own path would bring back the very misreading the
  // stand-ins are there to avoid.
  if (folder.isEmpty() || folder.contains(QLatin1Char('%'))) return std::nullopt;
  if (!makePrivatePath(folder)) return std::nullopt;
  const QByteArray encoded = QFile::encodeName(folder);
  struct stat info {};
  if (::lstat(encoded.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      info.st_uid != ::geteuid()) {
    return std::nullopt;
  }
  if ((info.st_mode & 077) != 0 && ::chmod(encoded.constData(), 0700) != 0) return std::nullopt;
  return folder;
}

QString nextName(const QString& prefix, const QString& extension) {
  QString name =
      prefix + QString::number(::getpid()) + QLatin1Char('-') +
      QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
  if (!extension.isEmpty()) name += QLatin1Char('.') + extension;
  return name;
}

int hold(const QString& path) {
  // Shared: two copies of one photo may hold their links at once.
  return FileHold::hold(AT_FDCWD, QFile::encodeName(path).constData(), true);
}

void removeStale(const QString& folder, const QString& prefix) {
  if (folder.isEmpty()) return;
  const QRegularExpression standIn(QStringLiteral("^(\\d{1,18})-[0-9a-f]+(\\..*)?$"),
                                   QRegularExpression::DotMatchesEverythingOption);
  const QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    if (!name.startsWith(prefix)) continue;
    if (!standIn.match(QStringView(name).mid(prefix.size())).hasMatch()) continue;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    if (!FileHold::maySweep(FileHold::holderOf(AT_FDCWD, path.constData(), true), info.st_mtime))
      continue;
    // unlink takes the link itself, never what it points to.
    ::unlink(path.constData());
  }
}

}  // namespace ExifLinkFolder
