#include "toolkit/foundation/worker_signal.h"

#include <atomic>
#include <memory>

#include "toolkit/foundation/worker.h"

namespace toolkit {

namespace {

Pending<void> registered(quint64 id) {
  requireMainThread("WorkerSignal");
  Completer<void> completer;
  Pending<void> pending = completer.pending();
  detail::runningWorkerJobs<void>().emplace(id, std::move(completer));
  return pending;
}

}  // namespace

WorkerSignal::WorkerSignal() : id_(detail::nextWorkerJob()), given_(registered(id_)) {}

WorkerSignal::~WorkerSignal() {
  forget();
}

WorkerSignal::WorkerSignal(WorkerSignal&& other) noexcept
    : id_(std::exchange(other.id_, 0)), given_(other.given_) {}

WorkerSignal& WorkerSignal::operator=(WorkerSignal&& other) noexcept {
  if (this != &other) {
    forget();
    id_ = std::exchange(other.id_, 0);
    given_ = other.given_;
  }
  return *this;
}

void WorkerSignal::forget() {
  if (id_ == 0) return;
  auto& waiting = detail::runningWorkerJobs<void>();
  const auto entry = waiting.find(std::exchange(id_, 0));
  if (entry == waiting.end()) return;
  // Taken out first: the listeners of a result it leaves abandoned run as it
  // goes, and may make signals of their own.
  const Completer<void> unanswered = std::move(entry->second);
  waiting.erase(entry);
}

std::function<void()> WorkerSignal::giver() const {
  QObject* mailbox = detail::workerMailbox();
  auto given = std::make_shared<std::atomic<bool>>(false);
  return [id = id_, mailbox, given] {
    if (id == 0 || given->exchange(true)) return;
    auto event = std::make_unique<detail::WorkerOutcome<void>>(id);
    event->value.emplace();
    detail::postToMainThread(mailbox, std::move(event));
  };
}

}  // namespace toolkit
