/*
 * Separates photos from other paths. Both entry points feed a PhotoList, which keeps the first
 * occurrence of each path and so preserves the input's order. One decides by names alone; the
 * other can also look at the disk and walk folders, checking the stop flag between entries.
 */
#include "app/src/batch/photo_collector.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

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

void walk(const QDir& folder, PhotoList& photos, const std::atomic<bool>* stop) {
  // DirsLast puts a folder's own files before its subfolders' photos: "b.jpg" comes ahead of
  // "a/x.jpg".
  const QFileInfoList entries = folder.entryInfoList(
      QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::DirsLast);
  for (const QFileInfo& entry : entries) {
    if (stopped(stop)) return;
    if (entry.isDir()) {
      if (!entry.isSymLink() && !isProcessModel(entry.fileName()))
        walk(QDir(entry.absoluteFilePath()), photos, stop);
    } else if (hasPhotoName(entry.fileName())) {
      photos.add(entry.absoluteFilePath());
    }
  }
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
    const QFileInfo info(path);
    if (info.isDir()) {
      // A folder given directly is walked even if it is a link or bears a model's name; walk()
      // skips such folders only below it.
      walk(QDir(info.absoluteFilePath()), photos, stop);
    } else if (!info.isFile()) {
      // A broken link lands here too, since isDir and isFile look at the link's target.
      collected.missing << path;
    } else if (hasPhotoName(path)) {
      photos.add(path);
    } else {
      collected.notPhotos << path;
    }
  }
  collected.photos = photos.take();
  return collected;
}
