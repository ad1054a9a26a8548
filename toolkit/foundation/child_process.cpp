#include "toolkit/foundation/child_process.h"

#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <mutex>
#include <set>

namespace toolkit {
namespace {

// The children running now, each the leader of its own process group.
struct RunningChildren {
  std::mutex mutex;
  std::set<qint64> pids;
  // Those of them that were asked to end.
  std::set<qint64> terminated;
};

RunningChildren& runningChildren() {
  static RunningChildren children;
  return children;
}

// Keeps a child in the set while it runs.
class RunningChild {
 public:
  explicit RunningChild(qint64 pid) : pid_(pid) {
    const std::lock_guard lock(runningChildren().mutex);
    runningChildren().pids.insert(pid_);
  }
  ~RunningChild() {
    const std::lock_guard lock(runningChildren().mutex);
    runningChildren().pids.erase(pid_);
    runningChildren().terminated.erase(pid_);
  }
  bool wasTerminated() const {
    const std::lock_guard lock(runningChildren().mutex);
    return runningChildren().terminated.count(pid_) > 0;
  }
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;

 private:
  qint64 pid_;
};

}  // namespace

int terminateRunningProcesses() {
  const std::lock_guard lock(runningChildren().mutex);
  for (const qint64 pid : runningChildren().pids) {
    runningChildren().terminated.insert(pid);
    ::kill(-static_cast<pid_t>(pid), SIGTERM);
  }
  return static_cast<int>(runningChildren().pids.size());
}

ProcessOutcome runProcessSync(const QStringList& command) {
  if (command.isEmpty() || command.first().isEmpty()) {
    throw ProcessException("Cannot start a process without a program");
  }
  QProcess process;
  process.setProgram(command.first());
  process.setArguments(command.mid(1));
  process.setStandardInputFile(QProcess::nullDevice());
  // A group of its own: Ctrl+C in a terminal reaches our process, which
  // decides what becomes of its children, and not the children directly.
  process.setChildProcessModifier([] { ::setpgid(0, 0); });
  process.start(QIODevice::ReadOnly);
  if (!process.waitForStarted(-1)) {
    throw ProcessException("Cannot start " + command.first().toStdString() + ": " +
                           process.errorString().toStdString());
  }
  ProcessOutcome outcome;
  {
    const RunningChild running(process.processId());
    process.waitForFinished(-1);
    outcome.endedOnRequest = running.wasTerminated();
  }

  outcome.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
  outcome.standardError = QString::fromUtf8(process.readAllStandardError());
  const bool crashed = process.exitStatus() == QProcess::CrashExit;
  outcome.exitCode = crashed ? -1 : process.exitCode();
  if (crashed && outcome.exitCode == 0) outcome.exitCode = -1;
  return outcome;
}

}  // namespace toolkit
