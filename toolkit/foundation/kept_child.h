#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

#include "toolkit/foundation/process_exception.h"
#include "toolkit/foundation/sequence_checker.h"

namespace toolkit {

// How a KeptChild starts, beyond its command.
struct KeptChildOptions {
  // A descriptor of ours (open; close-on-exec or not) that the child
  // inherits under its own number, a socket to talk over, say. The caller
  // keeps it and closes its copy once the child runs.
  std::optional<int> passedDescriptor;
  // When not empty: the child's standard output and error are appended to
  // this file (made when missing) instead of piped back, and readLine finds
  // nothing on them.
  QString outputFile;
  // Set in the child's environment on top of ours.
  QMap<QString, QString> environment;
  // Whether ending the child ends its whole process group (whatever it
  // started of its own, too), rather than the child alone.
  bool endsWholeGroup = false;
};

// A child process kept running to take one request after another over its
// standard input, and read back line by line from its standard output and
// standard error (a tool in a "stay open" mode, say), or over a socket of its
// own while what it prints goes to a file (a worker of ours).
//
// It never outlives the program: the kernel ends it (SIGKILL) when the
// program ends, however it ends, SIGKILL included. The kernel ties that to
// the thread that started the child, so every KeptChild is started from one
// thread of the toolkit's that lives as long as the program. The child leads
// a process group of its own (a Ctrl+C in the terminal reaches the program,
// not the child), starts with the default signal dispositions and no signal
// blocked, and inherits no descriptor of ours but its three streams and the
// one it is given (passedDescriptor).
//
// Writing to a child that has ended fails instead of raising SIGPIPE.
//
// Threads: used by one thread at a time, any thread but a user interface's
// main thread (reads and waits block it), checked in builds that check
// (SequenceChecker). Construction binds the object to the thread that makes
// it; an owner that hands it to another thread calls handOver() first. pid()
// is fixed once made: any thread.
//
// A child that ends on its own stays a zombie (its process id reserved, so
// it cannot be mistaken for another process) until waitForEnd sees it end
// or the KeptChild goes.
class KeptChild {
 public:
  // Starts `command` (program first, no shell; looked up on our PATH). Throws
  // ProcessException when it cannot be started (missing, not executable, an
  // output file that cannot be opened).
  explicit KeptChild(const QStringList& command, const KeptChildOptions& options = {});
  // Ends the child (SIGKILL; to its whole group with endsWholeGroup) unless
  // it has been reaped already, and reaps it.
  ~KeptChild();
  KeptChild(const KeptChild&) = delete;
  KeptChild& operator=(const KeptChild&) = delete;

  qint64 pid() const { return pid_; }

  // The next check binds the object to the thread that makes it.
  void handOver() { sequence_.detach(); }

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

  // Sends the child its end now (SIGKILL; to its whole group with
  // endsWholeGroup) unless it has been reaped, without waiting for it: the
  // destructor reaps it. Lets an owner that ends several children have them
  // end side by side.
  void kill();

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
  bool endsWholeGroup_ = false;
  SequenceChecker sequence_{"KeptChild"};
};

}  // namespace toolkit
