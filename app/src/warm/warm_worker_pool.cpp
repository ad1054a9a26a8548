/*
 * Keeps worker processes between photos and bounds their number by the memory they use. A take
 * hands out a live idle worker with an equal setup or starts a new one, and giveBack returns it to
 * idle_ or ends it. running_ counts idle workers, those handed out and those being started, so
 * each path that drops one must also lower it. mutex_ guards the list and the counters but is
 * released while a new worker starts.
 */
#include "app/src/warm/warm_worker_pool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <limits>

#include "app/src/warm/worker_launcher.h"

namespace {

// A line "MemAvailable:  2048000 kB" loses its 13-character label and its unit and gives 2048000 *
// 1024 = 2097152000 bytes. A missing file or line gives 0, which measure turns into a capacity of
// 1.
qint64 memAvailable() {
  QFile info(QStringLiteral("/proc/meminfo"));
  if (!info.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : info.readAll().split('\n')) {
    if (!line.startsWith("MemAvailable:")) continue;
    return line.mid(13).trimmed().split(' ').first().toLongLong() * 1024;
  }
  return 0;
}

constexpr int kUnlimited = std::numeric_limits<int>::max();

}  // namespace

WarmWorkerPool& WarmWorkerPool::shared() {
  // Never destroyed: workers still at work at exit give themselves back to
  // live memory; the quit hook below ends what is kept, and the kernel the
  // rest.
  static WarmWorkerPool* pool = [] {
    auto* made = new WarmWorkerPool;
    if (auto* application = QCoreApplication::instance()) {
      QObject::connect(application, &QCoreApplication::aboutToQuit, application,
                       [made] { made->endAll(); });
    }
    return made;
  }();
  return *pool;
}

WarmWorkerPool::WarmWorkerPool()
    : availableMemory(memAvailable),
      launcher_(std::make_unique<WorkerLauncher>()),
      capacity_(kUnlimited) {}

WarmWorkerPool::~WarmWorkerPool() {
  idle_.clear();
}

WarmWorker::Start WarmWorkerPool::take(const WarmWorkerSetup& setup) {
  quint64 generation = 0;
  int number = 0;
  // Kept workers that ended while they waited; ended outside the lock.
  std::vector<std::unique_ptr<WarmWorker>> gone;
  {
    const std::lock_guard lock(mutex_);
    for (auto it = idle_.begin(); it != idle_.end();) {
      if ((*it)->stillThere()) {
        ++it;
        continue;
      }
      gone.push_back(std::move(*it));
      it = idle_.erase(it);
      --running_;
    }
    const auto kept = std::find_if(idle_.begin(), idle_.end(),
                                   [&](const auto& worker) { return worker->setup() == setup; });
    if (kept != idle_.end()) {
      std::unique_ptr<WarmWorker> worker = std::move(*kept);
      idle_.erase(kept);
      return {.worker = std::move(worker), .whyNot = {}};
    }
    // Workers for another interpreter, script or share of the processors
    // make room.
    running_ -= static_cast<int>(idle_.size());
    idle_.clear();
    // Read under the same lock as the count, so an endAll during the start below leaves this
    // worker a generation behind and giveBack ends it.
    generation = generation_;
    number = ++started_;
    ++running_;
  }
  const QString output = QDir::temp().filePath(QStringLiteral("cutwell-worker-%1-%2.log")
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(number));
  WarmWorker::Start start = WarmWorker::start(*launcher_, setup, output);
  if (start.worker) {
    start.worker->generation = generation;
  } else {
    const std::lock_guard lock(mutex_);
    // The place was counted before the start, so a failed start must return it.
    --running_;
  }
  return start;
}

void WarmWorkerPool::giveBack(std::unique_ptr<WarmWorker> worker) {
  // Must come before the lock below: measure takes mutex_ itself, and one thread cannot lock a
  // std::mutex twice.
  if (worker->alive() && worker->baseline > 0) measure(*worker);
  const bool grown = worker->baseline > 0 && worker->residentBytes() > 2 * worker->baseline;
  const std::lock_guard lock(mutex_);
  // running_ still includes this worker: with a capacity of 3 it ends when 4 are running and is
  // kept when 3 are.
  if (!worker->alive() || grown || worker->generation != generation_ ||
      running_ > capacity_.load()) {
    --running_;
    worker.reset();
    return;
  }
  idle_.push_back(std::move(worker));
}

void WarmWorkerPool::measure(WarmWorker& first) {
  const qint64 bytes = first.residentBytes();
  if (bytes <= 0) return;
  const std::lock_guard lock(mutex_);
  if (measured_) return;
  measured_ = true;
  workerBytes_ = bytes;
  // With 10 GiB available and 2 GiB per worker, 0.7 * 10 / 2 = 3.5, cut to 3. The clamp allows at
  // least one worker and keeps the value within int before the cast.
  const double fits =
      kMemoryShare * static_cast<double>(availableMemory()) / static_cast<double>(bytes);
  capacity_ = static_cast<int>(std::clamp(fits, 1.0, static_cast<double>(kUnlimited)));
}

qint64 WarmWorkerPool::workerBytes() const {
  const std::lock_guard lock(mutex_);
  return workerBytes_;
}

void WarmWorkerPool::endAll() {
  std::vector<std::unique_ptr<WarmWorker>> ending;
  {
    const std::lock_guard lock(mutex_);
    ending.swap(idle_);
    running_ -= static_cast<int>(ending.size());
    ++generation_;
    measured_ = false;
    workerBytes_ = 0;
    capacity_ = kUnlimited;
  }
  ending.clear();
}

int WarmWorkerPool::idleCount() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(idle_.size());
}
