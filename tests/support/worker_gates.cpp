/*
 * Keeps one process-wide set of flags behind a mutex, with a condition variable that wakes workers
 * when a gate opens. The fixture closes the gates before a test, then opens them and pumps events
 * until the tracked results are in.
 */
#include "tests/support/worker_gates.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "tests/support/event_pump.h"

namespace testsupport::workerGates {
namespace {

struct Gates {
  std::mutex mutex;
  std::condition_variable changed;
  std::array<bool, kCount> open{};
};

// Never destroyed: a worker may still be waiting while the process exits.
Gates& gates() {
  static Gates* const instance = new Gates();
  return *instance;
}

void check(int gate) {
  if (gate < 0 || gate >= kCount) throw std::out_of_range("no such worker gate");
}

}  // namespace

void closeAll() {
  // Nobody is notified, because closing a gate cannot satisfy a waiter.
  std::lock_guard lock(gates().mutex);
  gates().open.fill(false);
}

void open(int gate) {
  check(gate);
  {
    std::lock_guard lock(gates().mutex);
    gates().open[gate] = true;
  }
  // Notified after the lock is released, so a woken worker does not run straight into a held
  // mutex.
  gates().changed.notify_all();
}

void openAll() {
  {
    std::lock_guard lock(gates().mutex);
    gates().open.fill(true);
  }
  gates().changed.notify_all();
}

bool waitFor(int gate, std::chrono::milliseconds timeout) {
  check(gate);
  std::unique_lock lock(gates().mutex);
  // The predicate covers a gate opened before the wait began and spurious wake-ups; at the timeout
  // its value is the answer.
  return gates().changed.wait_for(lock, timeout, [gate] { return gates().open[gate]; });
}

}  // namespace testsupport::workerGates

namespace testsupport {

void GatedWorkersTest::SetUp() {
  workerGates::closeAll();
}

void GatedWorkersTest::TearDown() {
  // Opening comes first, or the pump would wait for workers that are still held at a gate.
  workerGates::openAll();
  const bool delivered = pumpEventsUntil([this] {
    for (const auto& isCompleted : tracked_) {
      if (!isCompleted()) return false;
    }
    return true;
  });
  EXPECT_TRUE(delivered) << "a worker of this test never delivered its result";
}

}  // namespace testsupport
