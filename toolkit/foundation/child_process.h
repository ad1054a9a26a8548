#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <set>

#include "toolkit/foundation/process_exception.h"

namespace toolkit {

struct ProcessOutcome {
  int exitCode = 0;
  // Both streams collected in full. Bytes that are not UTF-8 are replaced.
  QString standardOutput;
  QString standardError;
  // True when its ChildProcessGroup ended the child (it was asked to stop,
  // rather than failing on its own).
  bool endedOnRequest = false;
};

// The children that one piece of work started (a batch run's tools, say), so
// that work can be stopped without touching anybody else's: a child joins the
// group that is current on the thread that starts it (ChildProcessScope), or
// the group its starter names, for as long as a GroupMembership holds it.
// Shared by whoever starts children into it and whoever may end them. Any
// thread.
class ChildProcessGroup {
 public:
  // Asks each child running now to end: SIGTERM to its process group.
  // Returns how many were asked.
  int terminate();
  // Ends each child running now at once: SIGKILL to its process group, for a
  // child that ignores terminate(). Returns how many.
  int kill();
  // How many of its children run now.
  int running() const;

 private:
  friend class GroupMembership;
  void add(qint64 pid);
  // Whether the child was asked to end while it belonged to the group.
  bool remove(qint64 pid);
  int signalAll(int signal);

  mutable std::mutex mutex_;
  std::set<qint64> pids_;
  std::set<qint64> ended_;
};

// Keeps the running child `pid`, the leader of a process group of its own, in
// `group` (may be null: in none) until it leaves, at the latest when the
// membership goes, however the scope is left (a throw included), so that the
// group never signals a process id that has since been handed to another
// process. Made and left on one thread.
class GroupMembership {
 public:
  GroupMembership(std::shared_ptr<ChildProcessGroup> group, qint64 pid);
  ~GroupMembership();
  GroupMembership(const GroupMembership&) = delete;
  GroupMembership& operator=(const GroupMembership&) = delete;

  // Leaves the group (once; later calls answer false): whether the group
  // asked the child to end while it belonged to it.
  bool leave();

 private:
  std::shared_ptr<ChildProcessGroup> group_;
  qint64 pid_;
};

// While it lives, children started on this thread join `group` (may be null:
// they join none). Scopes nest; the inner one wins until it goes.
class ChildProcessScope {
 public:
  explicit ChildProcessScope(std::shared_ptr<ChildProcessGroup> group);
  ~ChildProcessScope();
  ChildProcessScope(const ChildProcessScope&) = delete;

  // The group children started on this thread join now; null for none.
  static std::shared_ptr<ChildProcessGroup> current();
  ChildProcessScope& operator=(const ChildProcessScope&) = delete;

 private:
  std::shared_ptr<ChildProcessGroup> previous_;
};

// Runs `command` (program first, then its arguments) as a child process and
// waits for it to end. No shell is involved: every argument reaches the child
// as one argv entry, byte for byte. The child inherits our environment and
// working directory; its output is collected, not shown. A child killed by a
// signal reports a non-zero exit code. The child leads a process group of its
// own, so a Ctrl+C in the terminal reaches only this process, which decides
// (through the thread's ChildProcessGroup, which the child joins while it
// runs, its own children with it). Throws ProcessException when the program
// cannot be started. Blocks the calling thread: never call it on the main
// thread of a user interface. Any other thread may call it. `variables` are
// set in the child's environment on top of ours.
ProcessOutcome runProcessSync(const QStringList& command,
                              const QMap<QString, QString>& variables = {});

}  // namespace toolkit
