#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/src/warm/warm_worker.h"

// The program's warm workers: started as photos need them (never before a
// run), kept between runs, and ended at quit, by endAll, or with the
// program by the kernel. A photo takes a worker that has nothing to do, or a
// new one when none has, and gives it back once answered. Any thread.
class WarmWorkerPool {
 public:
  // The pool of the program; ended when the application quits.
  static WarmWorkerPool& shared();

  WarmWorkerPool();
  ~WarmWorkerPool();
  WarmWorkerPool(const WarmWorkerPool&) = delete;
  WarmWorkerPool& operator=(const WarmWorkerPool&) = delete;

  // A worker started with `setup` that has nothing to do: one kept from an
  // earlier photo, or a new one (then workers of another setup that have
  // nothing to do are ended first). The failure of WarmWorker::start when a
  // new one could not be started or cannot use the library. Blocks while a
  // new one starts. The worker is the calling thread's until it is given back.
  ToolResult<std::unique_ptr<WarmWorker>> take(const WarmWorkerSetup& setup);
  // Takes back a worker after a photo. One that ended, grew to more than
  // twice the size it levelled off at (a line says so), or exceeds what
  // memory allows is ended instead of kept. The first time a worker's size
  // levels off after a new session, it is measured for capacity(). A kept
  // worker goes to whichever thread takes it next (WarmWorker::handOver).
  void giveBack(std::unique_ptr<WarmWorker> worker);

  // The share of available memory the workers may take together.
  static constexpr double kMemoryShare = 0.7;

  // How many workers memory allows at once: kMemoryShare of what is
  // available and what the running workers hold, in workers of the largest
  // size a worker levelled off at (WorkerGrowth); a large number until one
  // has. Any thread.
  int capacity() const { return capacity_.load(); }
  // That largest levelled-off size, in bytes; 0 before.
  qint64 workerBytes() const;

  // Ends every worker that has nothing to do now, and forgets the
  // measurements; workers still at work end when they are given back.
  void endAll();
  // Workers kept between photos.
  int idleCount() const;

  // What the system reports as available memory, in bytes
  // (MemAvailable); replaceable for tests.
  std::function<qint64()> availableMemory;

 private:
  void measure(qint64 settledBytes);

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<WarmWorker>> idle_;
  int running_ = 0;
  int started_ = 0;
  quint64 generation_ = 0;
  qint64 workerBytes_ = 0;
  std::atomic<int> capacity_;
};
