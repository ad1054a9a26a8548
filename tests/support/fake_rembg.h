#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>

#include "tests/support/sandbox.h"

namespace testsupport {

// A stand-in for `rembg` written as a shell script into a folder of the
// sandbox. Each run records its argv byte for byte (one file per run) and,
// when told to succeed, writes a small valid PNG to its last argument. Uses no
// program but the shell and /bin/cat, so the PATH of a test can be anything.
class FakeRembg {
 public:
  struct Options {
    int exitCode = 0;
    bool writesResult = true;
    double sleepSeconds = 0;  // holds each run open, to observe concurrency
    // Runs whose argv holds this text exit 1 without writing (empty: none).
    QByteArray failWhenArgumentsHold;
    // Writes a few bytes to the result before sleeping, as a tool that is
    // still writing when it is stopped leaves them.
    bool writesPartialFirst = false;
    // Written on standard error by a run that fails, as the tool's own message.
    QByteArray errorMessage;
    // Written on standard output by a run that fails, as some of the tool's
    // messages are.
    QByteArray outputMessage;
    // A model's first use: when "<model>.onnx" is not in the tool's model
    // folder ($U2NET_HOME, else $XDG_DATA_HOME/.u2net, else ~/.u2net; a set
    // but empty variable counts), or is empty, the run fetches it, taking this
    // long. A second run fetching the same model at
    // the same time fails ("fetched twice at once"), as two downloads into
    // one file would spoil it.
    double fetchSeconds = 0;
    // The fetch fails (offline): exit 1 with a message, no model file.
    bool fetchFails = false;
    // Ignores SIGTERM, it and what it starts, as a tool stuck in a call may.
    bool ignoresTerm = false;
  };

  // Writes `<folder>/rembg` inside the sandbox.
  FakeRembg(const Sandbox& sandbox, const QString& folder, Options options);
  FakeRembg(const Sandbox& sandbox, const QString& folder)
      : FakeRembg(sandbox, folder, Options{}) {}

  QString executable() const { return executable_; }
  QString folder() const { return folder_; }

  // How many of its runs, and of the processes they started, are alive now:
  // the runs by their command line, what they started by the fake's folder in
  // its environment (a command line would miss the children, such as its
  // sleep).
  int running() const;
  // Whether none of them is alive within `grace`: a process that has been
  // sent its end may take a moment (on a busy machine) to be scheduled and
  // go; one still there after that was left running.
  bool noneRunningWithin(std::chrono::milliseconds grace = std::chrono::seconds(2)) const;

  // The most runs that were alive at once so far, as each run saw them when
  // it started; 0 before the first. The log folder's path must not hold a
  // single quote.
  int mostAtOnce() const;

  // The argv (without argv[0]) of every run so far, in no particular order.
  QList<QStringList> calls() const;

 private:
  QString folder_;
  QString executable_;
  QString logFolder_;
};

}  // namespace testsupport
