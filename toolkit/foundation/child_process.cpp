#include "toolkit/foundation/child_process.h"

#include <signal.h>
#include <unistd.h>

#include <QProcess>
#include <utility>

namespace toolkit {
namespace {

// The group that children started on this thread join.
thread_local std::shared_ptr<ChildProcessGroup> currentGroup;

}  // namespace

GroupMembership::GroupMembership(std::shared_ptr<ChildProcessGroup> group, qint64 pid)
    : group_(std::move(group)), pid_(pid) {
  if (group_) group_->add(pid_);
}

GroupMembership::~GroupMembership() {
  leave();
}

bool GroupMembership::leave() {
  const bool ended = group_ && group_->remove(pid_);
  group_.reset();
  return ended;
}

void ChildProcessGroup::add(qint64 pid) {
  const std::lock_guard lock(mutex_);
  pids_.insert(pid);
}

bool ChildProcessGroup::remove(qint64 pid) {
  const std::lock_guard lock(mutex_);
  pids_.erase(pid);
  return ended_.erase(pid) > 0;
}

int ChildProcessGroup::signalAll(int signal) {
  const std::lock_guard lock(mutex_);
  for (const qint64 pid : pids_) {
    // Marked under the lock that remove() needs, so a child that dies of the signal at once cannot
    // leave unmarked. The negative pid below names the process group, whose id is the child's pid
    // because the child calls setpgid(0, 0).
    ended_.insert(pid);
    ::kill(-static_cast<pid_t>(pid), signal);
  }
  return static_cast<int>(pids_.size());
}

int ChildProcessGroup::terminate() {
  return signalAll(SIGTERM);
}

int ChildProcessGroup::kill() {
  return signalAll(SIGKILL);
}

int ChildProcessGroup::running() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(pids_.size());
}

ChildProcessScope::ChildProcessScope(std::shared_ptr<ChildProcessGroup> group)
    : previous_(std::exchange(currentGroup, std::move(group))) {}

ChildProcessScope::~ChildProcessScope() {
  currentGroup = std::move(previous_);
}

std::shared_ptr<ChildProcessGroup> ChildProcessScope::current() {
  return currentGroup;
}

ProcessOutcome runProcessSync(const QStringList& command, const QMap<QString, QString>& variables) {
  if (command.isEmpty() || command.first().isEmpty()) {
    throw ProcessException("Cannot start a process without a program");
  }
  QProcess process;
  process.setProgram(command.first());
  process.setArguments(command.mid(1));
  process.setStandardInputFile(QProcess::nullDevice());
  if (!variables.isEmpty()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
      environment.insert(it.key(), it.value());
    }
    process.setProcessEnvironment(environment);
  }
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
    GroupMembership membership(currentGroup, process.processId());
    process.waitForFinished(-1);
    outcome.endedOnRequest = membership.leave();
  }

  outcome.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
  outcome.standardError = QString::fromUtf8(process.readAllStandardError());
  const bool crashed = process.exitStatus() == QProcess::CrashExit;
  outcome.exitCode = crashed ? -1 : process.exitCode();
  if (crashed && outcome.exitCode == 0) outcome.exitCode = -1;
  return outcome;
}

}  // namespace toolkit
