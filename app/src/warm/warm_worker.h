#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/tools/services/rembg_threads.h"
#include "app/tools/tool_result.h"
#include "toolkit/foundation/sequence_checker.h"

namespace toolkit {
class KeptChild;
}

// What a worker is started with.
struct WarmWorkerSetup {
  // The interpreter of the installed rembg command and its options
  // (RembgInterpreter).
  QString interpreter;
  QStringList options;
  // Our worker program, rembg_worker.py.
  QString script;
  // The threads each worker's model may use.
  RembgThreads threads;

  bool operator==(const WarmWorkerSetup&) const = default;
};

// One running worker: a Python process of ours that imported rembg's library
// and cuts photos one at a time, keeping the session of the model in use.
// The message protocol of rembg_worker.py over a toolkit::KeptChild (which
// starts it, ends it with its process group, and never lets it outlive the
// program): requests and answers go over a socket handed to it under its own
// number; what it prints lands in a file, whose last line tells why it ended
// when it ends (a file without a name: it is removed once both ends have it
// open, so nothing of it outlives them).
//
// Threads: one thread at a time, never a user interface's main thread (start
// and cutOut block until the worker answers), checked in builds that check.
// The thread that starts a worker holds it; an owner that keeps it for
// another thread (the pool between photos) calls handOver() first. pid(),
// setup() and residentBytes() read only what is fixed once it started: any
// thread.
class WarmWorker {
 public:
  // Starts a worker with `setup` and waits until it has imported the
  // library: the worker, or why not (couldNotStart: the interpreter could
  // not be started; toolFailed: it ended as it started, or the library
  // cannot be used, the reason in a person's words). `outputFile` is a new
  // file's path, removed again at once. Writes the worker's command as a
  // [PROCESS] line once it runs.
  static ToolResult<std::unique_ptr<WarmWorker>> start(const WarmWorkerSetup& setup,
                                                       const QString& outputFile);

  ~WarmWorker();
  WarmWorker(const WarmWorker&) = delete;
  WarmWorker& operator=(const WarmWorker&) = delete;

  // A photo the worker cut out.
  struct CutOut {
    // The worker's resident size in bytes right after it made the model's
    // session for this photo (its first with that model); 0 when the session
    // was there.
    qint64 sessionBaseline = 0;
  };
  // Cuts `photo` out with `model` into `work`, with the keywords `rembg i`
  // cuts with (RembgFacts::keywords, a JSON object). Blocks until the worker
  // answers or ends. A failure is toolFailed, in a person's words: rembg's
  // own failure as RembgFailure words it (the worker goes on), or "rembg's
  // worker ended" and the last line it printed, after which alive() is false.
  ToolResult<CutOut> cutOut(const QString& photo, const QString& work, const QString& model,
                            const QByteArray& keywords);

  qint64 pid() const;
  const WarmWorkerSetup& setup() const { return setup_; }
  // The worker's resident size now, in bytes; 0 when it cannot be read.
  qint64 residentBytes() const;
  // Whether it still answers (it has not ended and said nothing wrong).
  bool alive() const;
  // For a worker that has nothing to do: whether it is still there. One
  // that ended while it waited (killed from outside, say) is no longer alive.
  bool stillThere();
  // Sends the worker its end without waiting; it is reaped as it goes. For
  // an owner that ends several at once.
  void kill();
  // The next thread to use the worker holds it.
  void handOver();

 private:
  WarmWorker(WarmWorkerSetup setup, std::unique_ptr<toolkit::KeptChild> child,
             std::unique_ptr<QFile> output, int socket);
  std::optional<QStringList> readFields(int count);
  bool writeFields(const QList<QByteArray>& fields);
  // The last non-empty line of what the worker printed, and the file emptied.
  QString takeLastLine();
  // What cutOut answers when the worker ended instead of answering.
  ToolFailure endedFailure();

  WarmWorkerSetup setup_;
  std::unique_ptr<toolkit::KeptChild> child_;
  std::unique_ptr<QFile> output_;
  int socket_;
  QByteArray buffered_;
  bool alive_ = true;
  toolkit::SequenceChecker sequence_{"WarmWorker"};
};
