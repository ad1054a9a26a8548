/*
 * Lays out files and folders below a temporary directory. Each helper resolves its relative path
 * through path() and returns the absolute result, and writeExecutable builds on writeFile.
 */
#include "tests/support/sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace testsupport {

Sandbox::Sandbox() {
  if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

QString Sandbox::writeFile(const QString& relative, const QByteArray& content) const {
  const QString target = path(relative);
  // The result is not checked here: if the parent cannot be made, opening the file fails and
  // throws below.
  QDir().mkpath(QFileInfo(target).path());
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(content) != content.size()) {
    throw std::runtime_error("cannot write " + target.toStdString());
  }
  return target;
}

QString Sandbox::writeExecutable(const QString& relative, const QByteArray& script) const {
  const QString target = writeFile(relative, script);
  // Sets the whole mode instead of adding bits, so the umask has no say in it.
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
  return target;
}

QString Sandbox::makeDir(const QString& relative) const {
  const QString target = path(relative);
  // mkpath also succeeds for a folder that already exists, so repeated calls are fine.
  if (!QDir().mkpath(target)) throw std::runtime_error("cannot create " + target.toStdString());
  return target;
}

}  // namespace testsupport
