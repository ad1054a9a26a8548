#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace toolkit {

// A child process kept running to take one request after another over its
// standard input, and read back line by line from its standard output and
// standard error (a tool in a "stay open" mode, say).
//
// It never outlives the program: the kernel ends it (SIGKILL) when the
// program ends, however it ends, SIGKILL included. The kernel ties that to
// the thread that started the child, so every KeptChild is started from one
// thread of the toolkit's that lives as long as the program. The child leads
// a process group of its own (a Ctrl+C in the terminal reaches the program,
// not the child), starts with the default signal dispositions and no signal
// blocked, and inherits no descriptor of ours but its three streams.
//
// Writing to a child that has ended fails instead of raising SIGPIPE. Used by
// one thread at a time (any thread); blocks that thread while it waits.
class KeptChild {
 public:
  // Starts `command` (program first, no shell). Throws ProcessException when
  // it cannot be started (missing, not executable).
  explicit KeptChild(const QStringList& command);
  // Ends the child (SIGKILL) unless it has ended already, and reaps it.
  ~KeptChild();
  KeptChild(const KeptChild&) = delete;
  KeptChild& operator=(const KeptChild&) = delete;

  qint64 pid() const { return pid_; }

  // Writes `bytes` to the child's standard input in full. False when the
  // child no longer reads it (it ended).
  bool write(const QByteArray& bytes);
  // Closes the child's standard input.
  void closeInput();

  enum class Stream { output, error };
  // The next whole line (without its "\n") from `stream`; nothing when the
  // stream ended first. Lines on the other stream are kept for later while it
  // waits, so neither pipe fills up.
  std::optional<QByteArray> readLine(Stream stream);

  // Waits up to `timeout` for the child to end; its exit status (negative:
  // the signal that ended it) or nothing when it still runs.
  std::optional<int> waitForEnd(std::chrono::milliseconds timeout);
  // The exit status, once it ended (see waitForEnd); nothing while it runs.
  std::optional<int> exitStatus() const { return exitStatus_; }

 private:
  // Reads what either stream has, waiting until one has something; false
  // when both have ended.
  bool pump();
  void reap(int status);

  qint64 pid_ = 0;
  int input_ = -1;
  int output_ = -1;
  int error_ = -1;
  QByteArray outputBuffer_;
  QByteArray errorBuffer_;
  std::optional<int> exitStatus_;
};

}  // namespace toolkit
