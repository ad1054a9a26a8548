/*
 * Answers questions about the host, such as folders, processor count and monotonic time, and holds
 * the process-wide pointer that decides which instance answers. current() falls back to a built-in
 * instance while that pointer is null. install() swaps it and returns the previous value, which
 * lets ScopedSystemEnv restore it.
 */
#include "toolkit/foundation/system_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {
namespace {

const SystemEnv& realSystem() {
  static const SystemEnv real;
  return real;
}

std::atomic<const SystemEnv*>& installed() {
  static std::atomic<const SystemEnv*> env{nullptr};
  return env;
}

}  // namespace

QString SystemEnv::fixedPath(const QString& path) const {
  return path;
}

QString SystemEnv::fixedSearchPath(const QString& searchPath) const {
  QStringList entries = searchPath.split(QLatin1Char(':'));
  for (QString& entry : entries) {
    // Goes through the virtual fixedPath, so an override moves every non-empty entry. Empty ones
    // keep their place: "/bin::/opt" still has three entries after the join.
    if (!entry.isEmpty()) entry = fixedPath(entry);
  }
  return entries.join(QLatin1Char(':'));
}

int SystemEnv::logicalProcessorCount() const {
  const unsigned count = std::thread::hardware_concurrency();
  // hardware_concurrency returns 0 when the count is unknown.
  return count == 0 ? 1 : static_cast<int>(count);
}

QString SystemEnv::runningExecutablePath() const {
  // The link leads to the running binary; canonicalFilePath resolves it, or gives an empty string
  // if it cannot.
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString SystemEnv::userRuntimeFolder() const {
  // A runtime folder that others can enter, or that someone else owns, is no
  // place for our files; the cache folder is always the user's own.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  struct stat info {};
  // `info` means something only once stat has succeeded, so that test comes first. The mask 077
  // covers group and others: mode 0700 passes, 0750 leaves 050 and is refused.
  if (runtime.startsWith('/') && ::stat(runtime.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
      info.st_uid == ::geteuid() && (info.st_mode & 077) == 0) {
    return QFile::decodeName(runtime);
  }
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
}

QString SystemEnv::userConfigFolder() const {
  // A relative $XDG_CONFIG_HOME is invalid by the convention; Qt would take
  // it relative to the working folder.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return folder.startsWith(QLatin1Char('/')) ? folder
                                             : QDir::homePath() + QStringLiteral("/.config");
}

bool SystemEnv::createSymbolicLink(const QString& target, const QString& link) const {
  return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

qint64 SystemEnv::monotonicMilliseconds() const {
  const auto sinceOrigin = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceOrigin).count();
}

const SystemEnv& SystemEnv::current() {
  // Pairs with the release in install(), so a thread that sees the new pointer also sees the
  // object behind it fully set up.
  const SystemEnv* env = installed().load(std::memory_order_acquire);
  return env ? *env : realSystem();
}

const SystemEnv* SystemEnv::install(const SystemEnv* env) {
  return installed().exchange(env, std::memory_order_acq_rel);
}

}  // namespace toolkit
