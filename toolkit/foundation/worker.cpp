#include "toolkit/foundation/worker.h"

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "toolkit/foundation/main_thread.h"

namespace toolkit::detail {
namespace {

class WorkerMailbox final : public QObject {
 public:
  bool event(QEvent* event) override {
    if (event->type() != WorkerDoneEvent::type()) return QObject::event(event);
    static_cast<WorkerDoneEvent*>(event)->deliver();
    return true;
  }
};

}  // namespace

QEvent::Type WorkerDoneEvent::type() {
  static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
  return registered;
}

QObject* workerMailbox() {
  // Deliberately never deleted: see the header.
  static QObject* const mailbox = new WorkerMailbox();
  return mailbox;
}

void postToMainThread(QObject* mailbox, std::unique_ptr<WorkerDoneEvent> event) {
  QCoreApplication::postEvent(mailbox, event.release());
}

quint64 nextWorkerJob() {
  static quint64 last = 0;
  return ++last;
}

namespace {

std::atomic<int>& liveWorkerThreads() {
  // Never destroyed: a worker may still count down at exit.
  static auto* const live = new std::atomic<int>(0);
  return *live;
}

// Made first on a worker thread, so destroyed after its other thread-local
// objects: its end is the thread's end, as far as our code goes.
struct WorkerThreadMark {
  ~WorkerThreadMark() { liveWorkerThreads().fetch_sub(1); }
};

}  // namespace

void workerThreadStarting() {
  liveWorkerThreads().fetch_add(1);
}

void workerThreadNotStarted() {
  liveWorkerThreads().fetch_sub(1);
}

void enterWorkerThread() {
  thread_local WorkerThreadMark mark;
  (void)mark;
}

}  // namespace toolkit::detail

namespace toolkit {

bool waitForWorkerThreads(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (detail::liveWorkerThreads().load() > 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

int leaveProgram(int status, std::chrono::milliseconds timeout) {
  requireMainThread("leaveProgram");
  if (waitForWorkerThreads(timeout)) return status;
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace toolkit
