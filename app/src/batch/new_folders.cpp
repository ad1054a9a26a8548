/*
 * Records result folders that are missing before their photo starts, then removes those still
 * empty.
 */
#include "app/src/batch/new_folders.h"

#include <QDir>
#include <QFileInfo>

void NewFolders::noteBefore(const QString& resultPath) {
  const QString folder = QFileInfo(resultPath).absolutePath();
  if (!QFileInfo::exists(folder)) made_.insert(folder);
}

void NewFolders::removeEmpty() const {
  // rmdir fails on a folder with content, which keeps the results.
  for (const QString& folder : made_) QDir().rmdir(folder);
}
