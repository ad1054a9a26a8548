#include "app/tools/services/exif_link_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <atomic>
#include <cerrno>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/core/zr_program_names.h"
#include "toolkit/foundation/system_env.h"

namespace ExifLinkFolder {
namespace {

// Stand-ins of all workers share one folder, so their counter is the one
// piece of process-wide state here; the process id in front keeps the names
// of two running copies of the program apart.
std::atomic<quint64> standInCounter{0};

bool processIsRunning(qint64 id) {
  if (id <= 0 || id != static_cast<pid_t>(id)) return false;
  return ::kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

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
  QString name = prefix + QString::number(::getpid()) + QLatin1Char('-') +
                 QString::number(standInCounter.fetch_add(1, std::memory_order_relaxed) + 1);
  if (!extension.isEmpty()) name += QLatin1Char('.') + extension;
  return name;
}

void removeStale(const QString& folder, const QString& prefix, Sweep sweep) {
  if (folder.isEmpty()) return;
  const QRegularExpression standIn(QStringLiteral("^(\\d{1,18})-\\d+(\\..*)?$"),
                                   QRegularExpression::DotMatchesEverythingOption);
  const qint64 self = ::getpid();
  const QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    if (!name.startsWith(prefix)) continue;
    const QRegularExpressionMatch match = standIn.match(QStringView(name).mid(prefix.size()));
    if (!match.hasMatch()) continue;
    const qint64 owner = match.captured(1).toLongLong();
    const bool take =
        owner == self ? sweep == Sweep::endedProcessesAndThisOne : !processIsRunning(owner);
    // unlink takes the link itself; a folder of that name would stay.
    if (take) ::unlink(QFile::encodeName(folder + QLatin1Char('/') + name).constData());
  }
}

}  // namespace ExifLinkFolder
