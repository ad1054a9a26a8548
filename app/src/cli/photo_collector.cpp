/*
 * Turns the paths it is given into a list of photos, each once. collectPhotos() takes files
 * directly and sends folders through walk(), which goes down recursively, files before subfolders
 * and both by name. Paths that are neither file nor folder are returned as missing.
 */
#include "app/src/cli/photo_collector.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "app/src/pages/drop_intake.h"
#include "app/src/pages/process_page.h"

namespace {

bool isModelFolder(const QString& name) {
  for (const auto& [model, description] : processModels()) {
    if (model == name) return true;
  }
  return false;
}

void walk(const QDir& folder, QList<toolkit::File>& photos) {
  const QFileInfoList entries =
      folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDir::Name | QDir::DirsLast);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      // Linked folders are not entered, which keeps a link to a parent from looping; folders named
      // after a model hold results, not photos to run.
      if (!entry.isSymLink() && !isModelFolder(entry.fileName()))
        walk(QDir(entry.absoluteFilePath()), photos);
    } else if (!DropIntake::notAllowedExtension(entry.absoluteFilePath())) {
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
      // The folder given is walked whatever its name.
      walk(QDir(info.absoluteFilePath()), collected.photos);
    } else if (info.isFile()) {
      if (!DropIntake::notAllowedExtension(info.absoluteFilePath()))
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
