#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace toolkit {

// A child process that could not be started (missing file, no permission, an
// empty program name).
class ProcessException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ProcessOutcome {
  int exitCode = 0;
  // Both streams collected in full. Bytes that are not UTF-8 are replaced.
  QString standardOutput;
  QString standardError;
  // True when terminateRunningProcesses ended the child (it was asked to
  // stop, rather than failing on its own).
  bool endedOnRequest = false;
};

// Runs `command` (program first, then its arguments) as a child process and
// waits for it to end. No shell is involved: every argument reaches the child
// as one argv entry, byte for byte. The child inherits our environment and
// working directory; its output is collected, not shown. A child killed by a
// signal reports a non-zero exit code. The child leads a process group of its
// own, so a Ctrl+C in the terminal reaches only this process, which decides
// (see terminateRunningProcesses). Throws ProcessException when the program
// cannot be started. Blocks the calling thread: never call it on the main
// thread of a user interface. Any other thread may call it.
ProcessOutcome runProcessSync(const QStringList& command);

// Asks every child that runProcessSync is waiting for, on any thread, to end
// (SIGTERM to its process group); their runProcessSync calls then return with
// a non-zero exit code and endedOnRequest set. Returns how many were asked.
// Any thread.
int terminateRunningProcesses();

}  // namespace toolkit
