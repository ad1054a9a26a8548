/*
 * Runs the work on each QProcess on one private thread: the public calls post a lambda to home_,
 * which lives there, and block until it has run. So start may capture its locals by reference, and
 * a call from the launcher's own thread would deadlock. The children are QProcess objects owned by
 * home_, and end and endAll find them by searching it.
 */
#include "app/src/warm/worker_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QProcess>
#include <QThread>

namespace {

// The negative pid signals the whole group that setpgid made, so processes started by the child go
// too. The wait reaps the child before its QProcess is deleted.
void endProcess(QProcess* process) {
  if (process->state() != QProcess::NotRunning) {
    ::kill(-static_cast<pid_t>(process->processId()), SIGKILL);
    process->kill();
    process->waitForFinished(-1);
  }
  delete process;
}

}  // namespace

WorkerLauncher::WorkerLauncher() : thread_(std::make_unique<QThread>()), home_(new QObject) {
  thread_->setObjectName(QStringLiteral("worker launcher"));
  home_->moveToThread(thread_.get());
  thread_->start();
}

WorkerLauncher::~WorkerLauncher() {
  endAll();
  // home_ must be deleted on its own thread while the event loop still runs; after quit this
  // blocking call would never return.
  QMetaObject::invokeMethod(
      home_, [home = home_] { delete home; }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
}

WorkerLauncher::Started WorkerLauncher::start(const QString& program, const QStringList& arguments,
                                              const QProcessEnvironment& environment,
                                              const QString& outputFile, int passedFd) {
  Started started;
  const pid_t parent = ::getpid();
  QMetaObject::invokeMethod(
      home_,
      [&] {
        auto* process = new QProcess(home_);
        process->setProgram(program);
        process->setArguments(arguments);
        process->setProcessEnvironment(environment);
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(outputFile, QIODevice::Append);
        process->setStandardErrorFile(outputFile, QIODevice::Append);
        process->setChildProcessModifier([parent, passedFd] {
          ::setpgid(0, 0);
          ::prctl(PR_SET_PDEATHSIG, SIGKILL);
          // The parent may have ended before the request was made.
          if (::getppid() != parent) ::_exit(1);
          // Clears the flag in the child's copy only; the parent's descriptor stays close-on-exec,
          // so other children do not inherit it.
          const int flags = ::fcntl(passedFd, F_GETFD);
          ::fcntl(passedFd, F_SETFD, flags & ~FD_CLOEXEC);
        });
        process->start();
        if (!process->waitForStarted(-1)) {
          started.error = process->errorString();
          delete process;
          return;
        }
        started.pid = process->processId();
      },
      Qt::BlockingQueuedConnection);
  return started;
}

void WorkerLauncher::end(qint64 pid) {
  QMetaObject::invokeMethod(
      home_,
      [this, pid] {
        // A finished QProcess reports pid 0, so a child that ended on its own does not match here
        // and is freed by the second loop.
        for (auto* process : home_->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
          if (process->processId() == pid) endProcess(process);
        }
        // A child that ended on its own is reaped here too.
        for (auto* process : home_->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
          if (process->state() == QProcess::NotRunning) delete process;
        }
      },
      Qt::BlockingQueuedConnection);
}

void WorkerLauncher::endAll() {
  QMetaObject::invokeMethod(
      home_,
      [this] {
        for (auto* process : home_->findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
          endProcess(process);
      },
      Qt::BlockingQueuedConnection);
}
