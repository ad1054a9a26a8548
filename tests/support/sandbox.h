#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A temporary folder removed with the object, with helpers to lay out files.
// Paths given to the helpers are relative to the folder.
class Sandbox {
 public:
  Sandbox();

  QString path() const { return dir_.path(); }
  QString path(const QString& relative) const { return dir_.path() + QLatin1Char('/') + relative; }

  // Writes a file (parents created) and returns its absolute path.
  QString writeFile(const QString& relative, const QByteArray& content = {}) const;
  // Writes a script with mode 0755 and returns its absolute path.
  QString writeExecutable(const QString& relative, const QByteArray& script) const;
  // Creates a folder (parents too) and returns its absolute path.
  QString makeDir(const QString& relative) const;

 private:
  QTemporaryDir dir_;
};

}  // namespace testsupport
