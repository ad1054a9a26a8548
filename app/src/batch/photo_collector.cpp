#include "app/src/batch/photo_collector.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/src/batch/process_models.h"
#include "app/src/process/image_filter.h"

namespace {

bool hasPhotoName(const QString& path) {
  return !ImageFilter::notAllowedExtension(path);
}

// Made absolute without asking the disk: a relative path is read against the working folder.
QString absolute(const QString& path) {
  return QDir::isAbsolutePath(path) ? QDir::cleanPath(path)
                                    : QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// Photos in the order they come, each once.
class PhotoList {
 public:
  void add(const QString& path) {
    // The cleaned absolute path is the identity: "a/../b.jpg" and "b.jpg" count once. Links are
    // not resolved, so a link and its target count as two.
    const QString key = absolute(path);
    if (seen_.contains(key)) return;
    seen_.insert(key);
    photos_ << toolkit::File(key);
  }
  // Moves the list out, so call it once, after the last add.
  QList<toolkit::File> take() { return std::move(photos_); }

 private:
  QSet<QString> seen_;
  QList<toolkit::File> photos_;
};

bool stopped(const std::atomic<bool>* stop) {
  return stop && stop->load();
}

// One entry of a folder, as the walk needs it.
struct Entry {
  QByteArray bytes;  // the name as the file system holds it
  QString name;
  bool isDir = false;  // links followed
  bool isLink = false;
  bool isRegular = false;  // links followed
};

// The entries of the open folder `dir`, files first and then folders, each in
// name order.
std::vector<Entry> entriesOf(int dir) {
  std::vector<Entry> entries;
  DIR* listing = ::fdopendir(::dup(dir));
  if (!listing) return entries;
  while (const dirent* found = ::readdir(listing)) {
    if (std::strcmp(found->d_name, ".") == 0 || std::strcmp(found->d_name, "..") == 0) continue;
    Entry entry{.bytes = QByteArray(found->d_name), .name = QFile::decodeName(found->d_name)};
    struct stat info {};
    if (::fstatat(dir, found->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      entry.isLink = S_ISLNK(info.st_mode);
      if (entry.isLink && ::fstatat(dir, found->d_name, &info, 0) != 0) info.st_mode = 0;
      entry.isDir = S_ISDIR(info.st_mode);
      entry.isRegular = S_ISREG(info.st_mode);
    }
    entries.push_back(std::move(entry));
  }
  ::closedir(listing);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.isDir != b.isDir) return !a.isDir;
    return a.name < b.name;
  });
  return entries;
}

// Walks `folder`; what is left out and told goes into `leftOut`. Returns how
// many photos were found below it (each photo once or not).
int walk(const QString& folder, PhotoList& photos, QList<LeftOut>& leftOut,
         const std::atomic<bool>* stop) {
  const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    leftOut << LeftOut{.path = folder, .why = LeftOut::Why::cannotBeRead, .isFolder = true};
    return 0;
  }
  const std::vector<Entry> entries = entriesOf(dir);
  ::close(dir);
  int found = 0;
  for (const Entry& entry : entries) {
    if (stopped(stop)) break;
    const QString path = folder + QLatin1Char('/') + entry.name;
    if (entry.isDir) {
      if (!entry.isLink && !isProcessModel(entry.name)) found += walk(path, photos, leftOut, stop);
    } else if (hasPhotoName(entry.name)) {
      if (entry.isRegular) {
        photos.add(path);
        ++found;
      } else {
        leftOut << LeftOut{.path = path, .why = LeftOut::Why::notARegularFile};
      }
    }
  }
  return found;
}

}  // namespace

PathsByName sortByName(const QStringList& paths) {
  PhotoList photos;
  QStringList others;
  for (const QString& path : paths) {
    if (hasPhotoName(path)) {
      photos.add(path);
    } else {
      others << path;
    }
  }
  return {photos.take(), others};
}

CollectedPhotos collectPhotos(const QStringList& paths, NamedPhotos named,
                              const std::atomic<bool>* stop) {
  CollectedPhotos collected;
  PhotoList photos;
  for (const QString& path : paths) {
    if (stopped(stop)) break;
    if (named == NamedPhotos::takenByName && hasPhotoName(path)) {
      photos.add(path);
      continue;
    }
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
      // A name whose bytes were not UTF-8 reached us with U+FFFD in their
      // place and cannot be opened again: its run tells that, as a failed photo.
      if (hasPhotoName(path) && path.contains(QChar::ReplacementCharacter)) {
        photos.add(path);
      } else {
        collected.missing << path;
      }
    } else if (S_ISDIR(info.st_mode)) {
      const QString folder = absolute(path);
      const qsizetype told = collected.leftOut.size();
      const int found = walk(folder, photos, collected.leftOut, stop);
      const bool unreadable =
          collected.leftOut.size() > told && collected.leftOut[told].path == folder;
      if (found == 0 && !unreadable && !stopped(stop)) {
        collected.leftOut << LeftOut{
            .path = path, .why = LeftOut::Why::holdsNoPhotos, .isFolder = true};
      }
    } else if (!hasPhotoName(path)) {
      collected.leftOut << LeftOut{.path = path, .why = LeftOut::Why::notAPhoto};
    } else if (!S_ISREG(info.st_mode)) {
      collected.leftOut << LeftOut{.path = path, .why = LeftOut::Why::notARegularFile};
    } else {
      photos.add(path);
    }
  }
  collected.photos = photos.take();
  return collected;
}
