#include "app/src/process/run_photos.h"

#include <sys/stat.h>

#include <QFile>

bool RunPhotos::holds(dev_t device, ino_t inode) const {
  std::call_once(looked_, [this] {
    for (const QString& path : paths_) {
      struct stat info {};
      if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        files_.emplace(info.st_dev, info.st_ino);
      }
    }
  });
  return files_.contains({device, inode});
}
