#pragma once

#include <QString>

namespace toolkit {

// A reference to a directory by its path. Holding one touches nothing on disk.
// Any thread may use it.
class Directory {
 public:
  Directory() = default;
  explicit Directory(QString path) : path_(std::move(path)) {}

  const QString& path() const { return path_; }

  // True when a directory (links followed) exists at the path. Never throws.
  bool existsSync() const;

  // Creates the directory and every missing parent. A directory that exists
  // already, or that another thread or process creates meanwhile, counts as
  // created. Throws FileSystemException when the directory is not there after.
  void createRecursiveSync() const;

  // True when the directory exists and has at least one direct entry of any
  // kind (files, folders, links, hidden ones included). Never throws.
  bool hasEntriesSync() const;

  // As File::absolutePath.
  QString absolutePath() const;

  friend bool operator==(const Directory&, const Directory&) = default;

 private:
  QString path_;
};

}  // namespace toolkit
