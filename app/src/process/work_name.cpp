#include "app/src/process/work_name.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>

namespace WorkName {
namespace {

// The jobs of all workers write into shared folders, so their counter is
// process-wide; the process id in front keeps two running programs apart.
std::atomic<quint64> workFileCounter{0};

}  // namespace

QString next() {
  return QStringLiteral(".zr-") + QString::number(QCoreApplication::applicationPid()) +
         QLatin1Char('-') +
         QString::number(workFileCounter.fetch_add(1, std::memory_order_relaxed) + 1) +
         QStringLiteral(".png");
}

std::optional<qint64> pidOf(const QString& fileName) {
  static const QRegularExpression kWorkName(QStringLiteral(
      "^\\.zr-([1-9][0-9]{0,17})-[1-9][0-9]*\\.png(?:_exiftool_tmp|_original|_record)?$"));
  const QRegularExpressionMatch match = kWorkName.match(fileName);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toLongLong();
}

int removeLeftBehind(const QString& folder) {
  const QDir dir(folder);
  int removed = 0;
  for (const QString& name :
       dir.entryList({QStringLiteral(".zr-*")}, QDir::Files | QDir::Hidden | QDir::System)) {
    const std::optional<qint64> pid = pidOf(name);
    if (!pid) continue;
    // Signal 0 only asks whether the process is there (EPERM: it is, but not ours).
    const bool running = ::kill(static_cast<pid_t>(*pid), 0) == 0 || errno == EPERM;
    if (!running && QFile::remove(dir.filePath(name))) ++removed;
  }
  return removed;
}

}  // namespace WorkName
