#include "app/src/warm/warm_worker_pool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <limits>

#include "toolkit/foundation/console.h"

namespace {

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
constexpr qint64 kMegabyte = 1024 * 1024;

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

WarmWorkerPool::WarmWorkerPool() : availableMemory(memAvailable), capacity_(kUnlimited) {}

WarmWorkerPool::~WarmWorkerPool() {
  idle_.clear();
}

ToolResult<std::unique_ptr<WarmWorker>> WarmWorkerPool::take(const WarmWorkerSetup& setup) {
  quint64 generation = 0;
  int number = 0;
  // Kept workers that ended while they waited; ended outside the lock.
  std::vector<std::unique_ptr<WarmWorker>> gone;
  {
    const std::lock_guard lock(mutex_);
    for (auto it = idle_.begin(); it != idle_.end();) {
      if ((*it)->stillThere()) {
        (*it)->handOver();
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
      return worker;
    }
    // Workers for another interpreter, script or share of the processors
    // make room.
    running_ -= static_cast<int>(idle_.size());
    idle_.clear();
    generation = generation_;
    number = ++started_;
    ++running_;
  }
  const QString output = QDir::temp().filePath(QStringLiteral("cutwell-worker-%1-%2.log")
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(number));
  ToolResult<std::unique_ptr<WarmWorker>> start = WarmWorker::start(setup, output);
  if (start) {
    start.value()->generation = generation;
  } else {
    const std::lock_guard lock(mutex_);
    --running_;
  }
  return start;
}

void WarmWorkerPool::giveBack(std::unique_ptr<WarmWorker> worker) {
  if (worker->alive() && worker->growth.takeJustSettled()) {
    measure(worker->growth.settledBytes());
  }
  const qint64 size = worker->alive() ? worker->residentBytes() : 0;
  const bool grown = worker->growth.outgrown(size);
  if (grown) {
    toolkit::writeLine(QStringLiteral("A rembg worker grew to %1 MB, more than twice the %2 MB it "
                                      "levelled off at: a new one takes its place.")
                           .arg(size / kMegabyte)
                           .arg(worker->growth.settledBytes() / kMegabyte));
  }
  const std::lock_guard lock(mutex_);
  if (!worker->alive() || grown || worker->generation != generation_ ||
      running_ > capacity_.load()) {
    --running_;
    worker.reset();
    return;
  }
  worker->handOver();
  idle_.push_back(std::move(worker));
}

void WarmWorkerPool::measure(qint64 settledBytes) {
  if (settledBytes <= 0) return;
  const std::lock_guard lock(mutex_);
  // The largest worker decides: a later model may take more than the first.
  if (settledBytes <= workerBytes_) return;
  workerBytes_ = settledBytes;
  // What the system still has, and what the workers running now hold of it,
  // each counted at this size.
  const double workers = static_cast<double>(availableMemory()) +
                         static_cast<double>(running_) * static_cast<double>(settledBytes);
  const double fits = kMemoryShare * workers / static_cast<double>(settledBytes);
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
    workerBytes_ = 0;
    capacity_ = kUnlimited;
  }
  ending.clear();
}

int WarmWorkerPool::idleCount() const {
  const std::lock_guard lock(mutex_);
  return static_cast<int>(idle_.size());
}
