#pragma once

#include <QString>
#include <stdexcept>

namespace toolkit {

// A file-system operation that failed (as opposed to one that found nothing).
class FileSystemException : public std::runtime_error {
 public:
  FileSystemException(const QString& message, const QString& path)
      : std::runtime_error((message + QStringLiteral(": ") + path).toStdString()), path_(path) {}

  const QString& path() const { return path_; }

 private:
  QString path_;
};

}  // namespace toolkit
