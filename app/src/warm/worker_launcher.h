#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <memory>

class QThread;
class QObject;

// Starts and ends long-lived children from one thread of its own that lives
// as long as the launcher, so that the kernel ends the children with the
// program (PR_SET_PDEATHSIG fires when the thread that started a child ends,
// and ours ends only with the launcher or the process). Each child leads a
// process group of its own, its standard input reads nothing, and its
// standard output and error are appended to a file. Any thread.
class WorkerLauncher {
 public:
  WorkerLauncher();
  ~WorkerLauncher();
  WorkerLauncher(const WorkerLauncher&) = delete;
  WorkerLauncher& operator=(const WorkerLauncher&) = delete;

  struct Started {
    // 0 when it could not be started.
    qint64 pid = 0;
    // The system's reason when it could not.
    QString error;
  };

  // Starts `program` with `arguments` and `environment`; `passedFd` (open,
  // close-on-exec) is left open in the child under its own number, which the
  // caller closes on its side afterwards.
  Started start(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment, const QString& outputFile, int passedFd);
  // Kills the child `pid` (and its group) and waits until it has ended.
  void end(qint64 pid);
  // Kills every child still running and waits for them.
  void endAll();

 private:
  std::unique_ptr<QThread> thread_;
  // Lives on the thread; owns the children's QProcess objects.
  QObject* home_ = nullptr;
};
