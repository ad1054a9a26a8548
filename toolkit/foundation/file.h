#pragma once

#include <QString>

namespace toolkit {

// A reference to a file by its path. Holding one touches nothing on disk; only
// the query operations below do. Any thread may use it.
class File {
 public:
  File() = default;
  explicit File(QString path) : path_(std::move(path)) {}

  const QString& path() const { return path_; }

  // True when a regular file (links followed) exists at the path. Never throws.
  bool existsSync() const;

  // An absolute path stays as written; a relative one is prefixed with the
  // working directory and "/". Nothing is normalised, so the bytes of the path
  // reach a tool exactly as the caller gave them.
  QString absolutePath() const;

  // The path without its last component and the separator before it; "." for a
  // bare name, "/" for a file directly under the root.
  QString parentPath() const;

  // Deletes the file. Throws FileSystemException when it cannot.
  void deleteSync() const;

  friend bool operator==(const File&, const File&) = default;

 private:
  QString path_;
};

}  // namespace toolkit
