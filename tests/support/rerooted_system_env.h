#pragma once

#include <QString>

#include "toolkit/foundation/system_env.h"

namespace testsupport {

// A system whose fixed locations (/usr/local/bin, /Volumes/...) live under a
// sandbox folder, so a test machine that has real tools there gives the same
// results as one that does not. The running executable can be faked too.
class RerootedSystemEnv : public toolkit::SystemEnv {
 public:
  explicit RerootedSystemEnv(QString root, QString executable = QString())
      : root_(std::move(root)), executable_(std::move(executable)) {}

  QString fixedPath(const QString& path) const override { return root_ + path; }
  int logicalProcessorCount() const override {
    return processors_ > 0 ? processors_ : SystemEnv::logicalProcessorCount();
  }
  // Set before any worker starts; 0 means the machine's own count.
  void setLogicalProcessorCount(int count) { processors_ = count; }
  QString runningExecutablePath() const override {
    return executable_.isEmpty() ? SystemEnv::runningExecutablePath() : executable_;
  }

 private:
  QString root_;
  QString executable_;
  int processors_ = 0;
};

}  // namespace testsupport
