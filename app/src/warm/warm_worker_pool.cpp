#include "app/src/warm/warm_worker_pool.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <limits>

#include "app/src/warm/proc_memory.h"
#include "toolkit/foundation/console.h"

namespace {

constexpr int kUnlimited = std::numeric_limits<int>::max();
constexpr qint64 kMegabyte = 1024 * 1024;

// Ends the workers of `ending` side by side: each is sent its end first, and
// only then waited for (a large worker takes a moment to give its memory
// back).
template <typename Slots>
void endTogether(Slots& ending) {
  for (auto& slot : ending) slot.worker->kill();
  ending.clear();
}

}  // namespace

WarmWorkerPool::Lease::Lease(Lease&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)), slot_(std::move(other.slot_)) {}

WarmWorkerPool::Lease& WarmWorkerPool::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    giveBack();
    pool_ = std::exchange(other.pool_, nullptr);
    slot_ = std::move(other.slot_);
  }
  return *this;
}

WarmWorkerPool::Lease::~Lease() {
  giveBack();
}

void WarmWorkerPool::Lease::photoDone(bool newSession) {
  if (!slot_.worker) return;
  slot_.sizeAfterPhoto = slot_.worker->residentBytes();
  slot_.growth.photoDone(newSession, slot_.sizeAfterPhoto);
}

void WarmWorkerPool::Lease::giveBack() {
  if (!pool_ || !slot_.worker) return;
  std::exchange(pool_, nullptr)->giveBack(std::move(slot_));
}

qint64 WarmWorkerPool::systemAvailableMemory() {
  return procMemoryBytes(QStringLiteral("/proc/meminfo"), "MemAvailable:");
}

WarmWorkerPool::WarmWorkerPool() : WarmWorkerPool(Seams{}) {}

WarmWorkerPool::WarmWorkerPool(Seams seams) : seams_(std::move(seams)), capacity_(kUnlimited) {
  if (!seams_.availableMemory) seams_.availableMemory = systemAvailableMemory;
  if (!seams_.startWorker) {
    seams_.startWorker = [](const WarmWorkerSetup& setup, int number) {
      return WarmWorker::start(setup,
                               QDir::temp().filePath(QStringLiteral("cutwell-worker-%1-%2.log")
                                                         .arg(QCoreApplication::applicationPid())
                                                         .arg(number)));
    };
  }
}

WarmWorkerPool::~WarmWorkerPool() {
  endTogether(idle_);
}

ToolResult<WarmWorkerPool::Lease> WarmWorkerPool::take(const WarmWorkerSetup& setup) {
  quint64 generation = 0;
  int number = 0;
  // Kept workers that ended while they waited, or of another setup; ended
  // outside the lock, since ending one waits for it.
  std::vector<Slot> ending;
  {
    const std::lock_guard lock(mutex_);
    for (auto it = idle_.begin(); it != idle_.end();) {
      if (it->worker->stillThere()) {
        it->worker->handOver();
        ++it;
        continue;
      }
      ending.push_back(std::move(*it));
      it = idle_.erase(it);
      --running_;
    }
    const auto kept = std::find_if(idle_.begin(), idle_.end(),
                                   [&](const Slot& slot) { return slot.worker->setup() == setup; });
    if (kept != idle_.end()) {
      Slot slot = std::move(*kept);
      slot.sizeAfterPhoto = -1;
      idle_.erase(kept);
      return Lease(*this, std::move(slot));
    }
    // Workers for another interpreter, script or share of the processors
    // make room.
    running_ -= static_cast<int>(idle_.size());
    std::move(idle_.begin(), idle_.end(), std::back_inserter(ending));
    idle_.clear();
    generation = generation_;
    number = ++started_;
    ++running_;
  }
  endTogether(ending);
  ToolResult<std::unique_ptr<WarmWorker>> started = seams_.startWorker(setup, number);
  if (!started) {
    const std::lock_guard lock(mutex_);
    --running_;
    return started.failure();
  }
  return Lease(*this,
               Slot{.worker = std::move(started).take(), .growth = {}, .generation = generation});
}

void WarmWorkerPool::giveBack(Slot slot) {
  WarmWorker& worker = *slot.worker;
  if (worker.alive() && slot.growth.takeJustSettled()) measure(slot.growth.settledBytes());
  const qint64 size = !worker.alive()            ? 0
                      : slot.sizeAfterPhoto >= 0 ? slot.sizeAfterPhoto
                                                 : worker.residentBytes();
  const bool grown = slot.growth.outgrown(size);
  if (grown) {
    toolkit::writeLine(QStringLiteral("A rembg worker grew to %1 MB, more than twice the %2 MB it "
                                      "levelled off at: a new one takes its place.")
                           .arg(size / kMegabyte)
                           .arg(slot.growth.settledBytes() / kMegabyte));
  }
  {
    const std::lock_guard lock(mutex_);
    const bool kept =
        worker.alive() && !grown && slot.generation == generation_ && running_ <= capacity_.load();
    if (kept) {
      worker.handOver();
      idle_.push_back(std::move(slot));
      return;
    }
    --running_;
  }
  // Ended here, outside the lock.
  slot.worker.reset();
}

void WarmWorkerPool::measure(qint64 settledBytes) {
  if (settledBytes <= 0) return;
  const qint64 available = seams_.availableMemory();
  const std::lock_guard lock(mutex_);
  // The largest worker decides: a later model may take more than the first.
  if (settledBytes <= workerBytes_) return;
  workerBytes_ = settledBytes;
  // What the system still has, and what the workers running now hold of it,
  // each counted at this size.
  const double workers = static_cast<double>(available) +
                         static_cast<double>(running_) * static_cast<double>(settledBytes);
  const double fits = kMemoryShare * workers / static_cast<double>(settledBytes);
  capacity_ = static_cast<int>(std::clamp(fits, 1.0, static_cast<double>(kUnlimited)));
}

qint64 WarmWorkerPool::workerBytes() const {
  const std::lock_guard lock(mutex_);
  return workerBytes_;
}

void WarmWorkerPool::endAll() {
  std::vector<Slot> ending;
  {
    const std::lock_guard lock(mutex_);
    ending.swap(idle_);
    running_ -= static_cast<int>(ending.size());
    ++generation_;
    workerBytes_ = 0;
    capacity_ = kUnlimited;
  }
  endTogether(ending);
}

int WarmWorkerPool::idleCount() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(idle_.size());
}
