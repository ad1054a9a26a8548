#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/tools/services/rembg_threads.h"

class WorkerLauncher;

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
// Requests and answers go over a socket of its own; what it prints lands in a
// file, whose last line tells why it ended when it ends (a file without a
// name: it is removed once both ends have it open, so nothing of it outlives
// them). Used by one thread at a time.
class WarmWorker {
 public:
  // The worker started and answered that it is ready, or why not.
  struct Start {
    std::unique_ptr<WarmWorker> worker;
    QString whyNot;
  };
  // Starts a worker through `launcher` and waits until it has imported the
  // library. `outputFile` is a new file's path, removed again at once.
  // Writes the worker's command as a [PROCESS] line once it runs.
  static Start start(WorkerLauncher& launcher, const WarmWorkerSetup& setup,
                     const QString& outputFile);

  ~WarmWorker();
  WarmWorker(const WarmWorker&) = delete;
  WarmWorker& operator=(const WarmWorker&) = delete;

  struct Answer {
    enum class Kind { done, failed, ended };
    Kind kind = Kind::ended;
    // done: the worker's resident size in bytes right after it made the
    // model's session for this photo (its first with that model); 0 when
    // the session was there.
    qint64 sessionBaseline = 0;
    // failed: the line rembg's traceback would end with ("<type>: <text>");
    // ended: the last line the worker printed.
    QString reason;
    // failed: what the library printed while it failed.
    QString printed;
  };
  // Cuts `photo` out with `model` into `work`, with the keywords `rembg i`
  // cuts with (RembgFacts::keywords, a JSON object). Blocks until the worker
  // answers or ends.
  Answer cutOut(const QString& photo, const QString& work, const QString& model,
                const QByteArray& keywords);

  qint64 pid() const { return pid_; }
  const WarmWorkerSetup& setup() const { return setup_; }
  // The worker's resident size now, in bytes; 0 when it cannot be read.
  qint64 residentBytes() const;
  // Whether it still answers (it has not ended and said nothing wrong).
  bool alive() const { return alive_; }
  // For a worker that has nothing to do: whether it is still there. One
  // that ended while it waited (killed from outside, say) is no longer alive.
  bool stillThere();

 private:
  WarmWorker(WorkerLauncher& launcher, WarmWorkerSetup setup, std::unique_ptr<QFile> output,
             qint64 pid, int socket);
  std::optional<QStringList> readFields(int count);
  bool writeFields(const QList<QByteArray>& fields);
  // The last non-empty line of what the worker printed, and the file emptied.
  QString takeLastLine();

  WorkerLauncher& launcher_;
  WarmWorkerSetup setup_;
  std::unique_ptr<QFile> output_;
  qint64 pid_;
  int socket_;
  QByteArray buffered_;
  bool alive_ = true;
};
