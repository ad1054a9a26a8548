#pragma once

#include <QEvent>
#include <QObject>
#include <QtGlobal>
#include <chrono>
#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "toolkit/foundation/main_thread.h"
#include "toolkit/foundation/pending.h"

namespace toolkit {
namespace detail {

// A function that can run alone in a worker: a function pointer, or a
// callable without captures that converts to one, so that it brings no state
// of the caller along.
template <typename Fn>
concept PlainFunction = requires(Fn fn) {
  requires std::is_pointer_v<decltype(+fn)>;
  requires std::is_function_v<std::remove_pointer_t<decltype(+fn)>>;
};

template <typename Fn>
using FunctionPointer = decltype(+std::declval<Fn>());

template <typename Fn, typename Arg>
using WorkerResult =
    std::remove_cvref_t<std::invoke_result_t<FunctionPointer<Fn>, std::decay_t<Arg>&&>>;

// The event a worker posts to the main thread when its job has ended.
class WorkerDoneEvent : public QEvent {
 public:
  explicit WorkerDoneEvent(quint64 job) : QEvent(type()), job_(job) {}
  static QEvent::Type type();
  virtual void deliver() = 0;

 protected:
  quint64 job_;
};

// Where workers post their results: an object of the main thread that is
// never deleted, so that a worker still running at exit posts to live memory.
// The first call must come from the main thread.
QObject* workerMailbox();
// Queues `event` for the main thread and wakes its loop. Any thread.
void postToMainThread(QObject* mailbox, std::unique_ptr<WorkerDoneEvent> event);
// A number no other job of this process has.
quint64 nextWorkerJob();

// Worker threads alive, counted from their start until their last
// thread-local object has been destroyed.
void workerThreadStarting();    // main thread, before the thread is made
void workerThreadNotStarted();  // main thread, when making it failed
void enterWorkerThread();       // first thing on the worker thread

// The completers of the jobs still running, by job. Only the main thread
// touches it; never freed, for the same reason as the mailbox.
template <typename R>
std::unordered_map<quint64, Completer<R>>& runningWorkerJobs() {
  static auto* jobs = new std::unordered_map<quint64, Completer<R>>();
  return *jobs;
}

template <typename R>
class WorkerOutcome final : public WorkerDoneEvent {
 public:
  using WorkerDoneEvent::WorkerDoneEvent;

  std::optional<PendingSlot<R>> value;
  std::exception_ptr failure;

  // Main thread: completes the job's result. The entry is removed first,
  // since the awaiters resumed here may start more workers.
  void deliver() override {
    auto& jobs = runningWorkerJobs<R>();
    auto entry = jobs.find(job_);
    if (entry == jobs.end()) return;
    Completer<R> completer = std::move(entry->second);
    jobs.erase(entry);
    if (failure) {
      completer.fail(failure);
    } else if constexpr (std::is_void_v<R>) {
      completer.complete();
    } else {
      completer.complete(std::move(*value));
    }
  }
};

}  // namespace detail

// Waits until no worker thread is left, or `timeout` has passed; true when
// none is left. A worker that has delivered its result may still be tearing
// down its thread-local objects; a program that ended meanwhile would destroy
// what they use. Any thread but a worker's.
bool waitForWorkerThreads(std::chrono::milliseconds timeout);

// The last thing main does: `return leaveProgram(status);`. Waits up to
// `timeout` for the worker threads to end and returns `status`, so that the
// program's objects and statics go as usual. A worker still running after
// that (a folder walk that cannot be stopped in time, say) may still read
// them, so the process ends here instead, without running any destructor,
// once standard output and standard error are flushed. Main thread only.
int leaveProgram(int status, std::chrono::milliseconds timeout = std::chrono::milliseconds(500));

// Runs `fn` on a copy of `arg` in a background worker: a thread started for
// this one call and ended with it, so the job meets fresh thread_local
// objects and shares no memory with the caller. The copy is made before this
// returns. The result completes on the main thread, through its event loop,
// with the function's result or its failure (the same exception, rethrown
// where it is awaited). If no thread can be started, the result fails with
// that std::system_error. A failure that nobody receives (the result was
// dropped, or never awaited) is reported as an unhandled failure once the
// last handle on the result goes.
//
// `fn` must be a plain function or a lambda without captures. Workers are
// detached; the toolkit's application object waits a moment at its end for
// those that are finishing (waitForWorkerThreads), and one still running
// after that ends with the process. Main thread only.
template <typename Fn, typename Arg>
requires detail::PlainFunction<Fn> && std::copy_constructible<std::decay_t<Arg>> &&
    std::invocable<detail::FunctionPointer<Fn>, std::decay_t<Arg> &&>&&
        PendingValue<detail::WorkerResult<Fn, Arg>>
            Pending<detail::WorkerResult<Fn, Arg>> runInWorker(Fn fn, const Arg& arg) {
  using R = detail::WorkerResult<Fn, Arg>;
  using Copy = std::decay_t<Arg>;

  requireMainThread("runInWorker");
  Copy argument(arg);
  Completer<R> completer;
  completer.reportIfUnobserved();
  Pending<R> result = completer.pending();
  const quint64 job = detail::nextWorkerJob();
  detail::runningWorkerJobs<R>().emplace(job, std::move(completer));

  auto* function = +fn;
  QObject* mailbox = detail::workerMailbox();
  detail::workerThreadStarting();
  try {
    std::thread([function, mailbox, job, copy = std::move(argument)]() mutable {
      detail::enterWorkerThread();
      auto outcome = std::make_unique<detail::WorkerOutcome<R>>(job);
      try {
        if constexpr (std::is_void_v<R>) {
          function(std::move(copy));
          outcome->value.emplace();
        } else {
          outcome->value.emplace(function(std::move(copy)));
        }
      } catch (...) {
        outcome->failure = std::current_exception();
      }
      detail::postToMainThread(mailbox, std::move(outcome));
    }).detach();
  } catch (...) {
    detail::workerThreadNotStarted();
    auto failed = std::make_unique<detail::WorkerOutcome<R>>(job);
    failed->failure = std::current_exception();
    failed->deliver();
  }
  return result;
}

}  // namespace toolkit
