#pragma once

#include <sys/types.h>

#include <QStringList>
#include <mutex>
#include <set>
#include <utility>

// The photos of one run, known by the file each path leads to (device and
// inode, links followed), so that no result is ever put on one of them
// whatever name or link reaches it. The files are looked at once, on the
// first question, by the thread that asks; any thread.
class RunPhotos {
 public:
  explicit RunPhotos(QStringList paths) : paths_(std::move(paths)) {}

  // True when the file on `device` and `inode` is one of the run's photos.
  bool holds(dev_t device, ino_t inode) const;

 private:
  QStringList paths_;
  mutable std::once_flag looked_;
  mutable std::set<std::pair<dev_t, ino_t>> files_;
};
