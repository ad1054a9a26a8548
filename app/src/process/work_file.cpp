#include "app/src/process/work_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "app/core/extensions/file_extension.h"
#include "app/core/file_hold.h"
#include "app/src/process/run_photos.h"
#include "app/src/process/work_name.h"

namespace {

constexpr int kClaimAttempts = 20;

QByteArray encoded(const QString& path) {
  return QFile::encodeName(path);
}

QString systemWords(int error) {
  return QString::fromLocal8Bit(std::strerror(error));
}

bool isLink(const QString& path) {
  struct stat info {};
  return ::lstat(encoded(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

WorkFile::WorkFile(toolkit::Directory folder) : folder_(std::move(folder)) {}

WorkFile::~WorkFile() {
  if (folderFd_ < 0) return;
  if (!inPlace_ && !name_.isEmpty()) {
    for (const QString& suffix : {QString(), QStringLiteral("_exiftool_tmp"),
                                  QStringLiteral("_original"), QStringLiteral("_record")}) {
      ::unlinkat(folderFd_, encoded(name_ + suffix).constData(), 0);
    }
  }
  if (workFd_ >= 0) ::close(workFd_);
  ::close(folderFd_);
  // A model folder this job made goes again when nothing else is in it
  // (rmdir refuses a folder that holds anything).
  if (madeFolder_) ::rmdir(encoded(folder_.absolutePath()).constData());
}

ToolFailure WorkFile::linkRefused() const {
  return {ToolFailureKind::fileSystemRefused,
          QFileInfo(folder_.absolutePath()).fileName() +
              QStringLiteral(" is a link; results are written only into a real folder")};
}

std::optional<ToolFailure> WorkFile::claim() {
  const QString folder = folder_.absolutePath();
  if (!QFileInfo::exists(QFileInfo(folder).absolutePath())) return std::nullopt;
  int error = ENOENT;
  for (int attempt = 0; attempt < kClaimAttempts; ++attempt) {
    if (isLink(folder)) return linkRefused();
    try {
      if (!folder_.existsSync()) {
        folder_.createRecursiveSync();
        madeFolder_ = true;
      }
    } catch (const toolkit::FileSystemException& refusal) {
      return ToolFailure::refused(refusal);
    }
    folderFd_ =
        ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd_ < 0) {
      error = errno;
      if (error == ELOOP || isLink(folder)) return linkRefused();
      if (error == ENOENT) continue;  // the folder gone again
      break;
    }
    // A name that exists already (another program drew it too) is drawn again.
    for (int draw = 0; draw < kClaimAttempts; ++draw) {
      name_ = WorkName::next();
      workFd_ = ::openat(folderFd_, encoded(name_).constData(),
                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (workFd_ >= 0 || errno != EEXIST) break;
    }
    if (workFd_ >= 0) {
      file_ = FileExtension::withParent(toolkit::File(name_), folder_);
      // A file system without locks gives an error here; a sweep there only
      // takes what is a day old (FileHold).
      ::flock(workFd_, LOCK_EX);
      return std::nullopt;
    }
    error = errno;
    name_.clear();
    ::close(folderFd_);
    folderFd_ = -1;
    if (error != ENOENT) break;  // anything but the folder gone again
  }
  return ToolFailure{ToolFailureKind::fileSystemRefused, systemWords(error), folder};
}

std::optional<ToolFailure> WorkFile::stillReached() const {
  struct stat claimed {};
  struct stat reached {};
  const QString folder = folder_.absolutePath();
  if (::fstat(folderFd_, &claimed) == 0 && ::lstat(encoded(folder).constData(), &reached) == 0 &&
      claimed.st_dev == reached.st_dev && claimed.st_ino == reached.st_ino) {
    return std::nullopt;
  }
  if (isLink(folder)) return linkRefused();
  return ToolFailure{ToolFailureKind::fileSystemRefused,
                     QStringLiteral("the result folder was moved or replaced"), folder};
}

void WorkFile::holdLock() {
  struct stat now {};
  struct stat held {};
  if (::fstatat(folderFd_, encoded(name_).constData(), &now, AT_SYMLINK_NOFOLLOW) != 0) return;
  // The same file: the lock this job holds already.
  if (workFd_ >= 0 && ::fstat(workFd_, &held) == 0 && now.st_ino == held.st_ino &&
      now.st_dev == held.st_dev) {
    return;
  }
  const int fd = FileHold::hold(folderFd_, encoded(name_).constData(), false);
  if (fd < 0) return;
  if (workFd_ >= 0) ::close(workFd_);
  workFd_ = fd;
}

bool WorkFile::holdsResult(const toolkit::File& result) const {
  struct stat info {};
  return ::fstatat(folderFd_, encoded(FileExtension::getName(result)).constData(), &info,
                   AT_SYMLINK_NOFOLLOW) == 0;
}

QString WorkFile::putInPlace(const toolkit::File& result, const toolkit::File& source,
                             const RunPhotos* photos) {
  const QByteArray resultName = encoded(FileExtension::getName(result));
  struct stat there {};
  if (::fstatat(folderFd_, resultName.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
    struct stat photo {};
    const bool isSource = ::stat(encoded(source.absolutePath()).constData(), &photo) == 0 &&
                          photo.st_dev == there.st_dev && photo.st_ino == there.st_ino;
    if (isSource || (photos && photos->holds(there.st_dev, there.st_ino))) {
      return QStringLiteral("a photo of this run is in the result's place: ") +
             result.absolutePath();
    }
  }
  if (::renameat(folderFd_, encoded(name_).constData(), folderFd_, resultName.constData()) == 0) {
    inPlace_ = true;
    return {};
  }
  return systemWords(errno);
}
