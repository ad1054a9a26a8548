#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/src/warm/warm_worker.h"
#include "app/src/warm/worker_growth.h"
#include "app/tools/tool_result.h"

// The program's warm workers: started as photos need them (never before a
// run), kept between photos and runs, and ended by endAll, when the pool
// goes, or with the program by the kernel. A photo takes a lease on a worker
// that has nothing to do, or on a new one when none has; the worker comes
// back when the lease goes. Any thread.
class WarmWorkerPool {
 public:
  // What the pool asks of the world, replaceable for tests.
  struct Seams {
    // Starts a worker with a setup, as WarmWorker::start does; `number`
    // counts the pool's starts (for the name of the worker's output file).
    // Blocks until it is ready.
    std::function<ToolResult<std::unique_ptr<WarmWorker>>(const WarmWorkerSetup& setup, int number)>
        startWorker;
    // What the system reports as available memory, in bytes (MemAvailable).
    std::function<qint64()> availableMemory;
  };
  // What /proc/meminfo reports as available, in bytes; 0 when unknown.
  static qint64 systemAvailableMemory();

  // The system's: WarmWorker::start, and systemAvailableMemory().
  WarmWorkerPool();
  explicit WarmWorkerPool(Seams seams);
  // Ends every worker kept; leases still out must have gone.
  ~WarmWorkerPool();
  WarmWorkerPool(const WarmWorkerPool&) = delete;
  WarmWorkerPool& operator=(const WarmWorkerPool&) = delete;

  // One worker taken for one photo; gives it back when it goes. Move-only;
  // used by one thread at a time.
  class Lease {
   public:
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&& other) noexcept;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease();

    WarmWorker& worker() { return *slot_.worker; }
    WarmWorker* operator->() { return slot_.worker.get(); }
    // After a photo the worker cut: whether it made its session for it,
    // and the worker's size now (see WorkerGrowth).
    void photoDone(bool newSession);
    // Gives the worker back now rather than when the lease goes.
    void giveBack();

   private:
    friend class WarmWorkerPool;
    struct Slot {
      std::unique_ptr<WarmWorker> worker;
      // How its size has gone since its latest session was made.
      WorkerGrowth growth;
      // The pool's count of endAll calls when it started: one started
      // before the latest is not kept.
      quint64 generation = 0;
      // Its size as read after this lease's photo; -1 before one. Read once
      // a photo, for its growth and for the give-back.
      qint64 sizeAfterPhoto = -1;
    };
    Lease(WarmWorkerPool& pool, Slot slot) : pool_(&pool), slot_(std::move(slot)) {}

    WarmWorkerPool* pool_;
    Slot slot_;
  };

  // A worker started with `setup` that has nothing to do: one kept from an
  // earlier photo, or a new one (then workers of another setup that have
  // nothing to do are ended first). WarmWorker::start's failure when a new
  // one could not be started or cannot use the library. Blocks while a new
  // one starts. The calling thread holds the worker (WarmWorker::handOver).
  ToolResult<Lease> take(const WarmWorkerSetup& setup);

  // The share of available memory the workers may take together.
  static constexpr double kMemoryShare = 0.7;

  // How many workers memory allows at once: kMemoryShare of what is
  // available and what the running workers hold, in workers of the largest
  // size a worker levelled off at (WorkerGrowth); a large number until one
  // has.
  int capacity() const { return capacity_.load(); }
  // That largest levelled-off size, in bytes; 0 before.
  qint64 workerBytes() const;

  // Ends every worker that has nothing to do now, and forgets the
  // measurements; workers still at work end when they are given back.
  void endAll();
  // Workers kept between photos.
  int idleCount() const;

 private:
  using Slot = Lease::Slot;
  // Takes back a worker after a photo. One that ended, grew to more than
  // twice the size it levelled off at (a line says so), or exceeds what
  // memory allows is ended instead of kept. The first time a worker's size
  // levels off after a new session, it is measured for capacity().
  void giveBack(Slot slot);
  void measure(qint64 settledBytes);

  Seams seams_;
  mutable std::mutex mutex_;
  std::vector<Slot> idle_;
  int running_ = 0;
  int started_ = 0;
  quint64 generation_ = 0;
  qint64 workerBytes_ = 0;
  std::atomic<int> capacity_;
};
