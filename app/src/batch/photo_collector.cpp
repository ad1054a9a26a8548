#include "app/src/batch/photo_collector.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "app/src/batch/process_models.h"
#include "app/src/process/image_filter.h"

namespace {

void walk(const QDir& folder, QList<toolkit::File>& photos) {
  const QFileInfoList entries = folder.entryInfoList(
      QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::DirsLast);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      if (!entry.isSymLink() && !isProcessModel(entry.fileName()))
        walk(QDir(entry.absoluteFilePath()), photos);
    } else if (!ImageFilter::notAllowedExtension(entry.absoluteFilePath())) {
      photos << toolkit::File(entry.absoluteFilePath());
    }
  }
}

}  // namespace

CollectedPhotos collectPhotos(const QStringList& paths) {
  CollectedPhotos collected;
  for (const QString& path : paths) {
    const QFileInfo info(path);
    if (info.isDir()) {
      walk(QDir(info.absoluteFilePath()), collected.photos);
    } else if (info.isFile()) {
      if (!ImageFilter::notAllowedExtension(info.absoluteFilePath()))
        collected.photos << toolkit::File(info.absoluteFilePath());
    } else {
      collected.missing << path;
    }
  }
  // A photo named twice (or found twice) runs once.
  QSet<QString> seen;
  collected.photos.removeIf([&](const toolkit::File& photo) {
    if (seen.contains(photo.path())) return true;
    seen.insert(photo.path());
    return false;
  });
  return collected;
}
