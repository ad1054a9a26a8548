#pragma once

#include <QString>
#include <QStringList>
#include <mutex>

#include "toolkit/foundation/system_env.h"

namespace testsupport {

// A system whose fixed locations (/usr/local/bin, /Volumes/...) live under a
// sandbox folder, so a test machine that has real tools there gives the same
// results as one that does not. The running executable can be faked too. The
// per-user runtime folder is <root>/run/user unless a test moves it, the
// config folder <root>/home/.config, and
// symbolic links are made for real and recorded, unless a test makes the file
// system refuse them. Setters are for the test's thread before workers start;
// the recording is safe from any thread.
class RerootedSystemEnv : public toolkit::SystemEnv {
 public:
  explicit RerootedSystemEnv(QString root, QString executable = QString());

  QString fixedPath(const QString& path) const override { return root_ + path; }
  int logicalProcessorCount() const override {
    return processors_ > 0 ? processors_ : SystemEnv::logicalProcessorCount();
  }
  // Set before any worker starts; 0 means the machine's own count.
  void setLogicalProcessorCount(int count) { processors_ = count; }
  QString runningExecutablePath() const override;
  QString userRuntimeFolder() const override { return runtimeFolder_; }
  QString userConfigFolder() const override { return root_ + QStringLiteral("/home/.config"); }
  bool createSymbolicLink(const QString& target, const QString& link) const override;

  void setUserRuntimeFolder(QString folder) { runtimeFolder_ = std::move(folder); }
  // As a file system without link support: every link is refused.
  void refuseLinks(bool refuse) { refuseLinks_ = refuse; }
  // The links made so far, oldest first (refused ones are not listed).
  QStringList madeLinks() const;

 private:
  QString root_;
  QString executable_;
  int processors_ = 0;
  QString runtimeFolder_;
  bool refuseLinks_ = false;
  mutable std::mutex mutex_;
  mutable QStringList madeLinks_;
};

}  // namespace testsupport
