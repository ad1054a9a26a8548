#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "tests/support/rerooted_system_env.h"
#include "tests/support/sandbox.h"
#include "tests/support/scoped_env.h"

namespace testsupport {

// A sandbox in which the fixed system folders (/usr/local/bin, ...) live under
// `root/` and PATH holds only the folders a test names, so that whatever the
// machine has installed, a tool is present exactly when the test put it there.
class ToolSandbox : public Sandbox {
 public:
  ToolSandbox();

  // Absolute path of a fixed system location inside the sandbox.
  QString rooted(const QString& fixedPath) const {
    return path(QStringLiteral("root")) + fixedPath;
  }

  // Replaces PATH with these sandbox folders (relative) and absolute folders.
  void setPath(const QStringList& folders);
  // The logical processor count the code under test sees.
  void setLogicalProcessorCount(int count) { env_.setLogicalProcessorCount(count); }
  // How many photos a run of the code under test takes at once while the
  // sandbox lives, set as a user sets it (CUTWELL_JOBS), so it holds whatever
  // the machine's processors and the variable outside the test say.
  void setBound(int photosAtOnce);

  // The system the tools see while the sandbox lives.
  RerootedSystemEnv& env() { return env_; }

 private:
  RerootedSystemEnv env_;
  toolkit::ScopedSystemEnv installed_;
  ScopedEnvVar path_;
  std::unique_ptr<ScopedEnvVar> bound_;
};

// Where Debian installs the real exiftool.
inline QString realExiftoolFolder() {
  return QStringLiteral("/usr/bin");
}

}  // namespace testsupport
