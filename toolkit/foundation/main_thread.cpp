#include "toolkit/foundation/main_thread.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace toolkit {
namespace {

// Set once, by the first thread that asks while it is the application's
// thread (or while no application exists). Comparing thread ids keeps the
// check to a few instructions on hot paths such as posting a microtask.
std::atomic<std::thread::id> knownMainThread{};

std::thread::id mainThreadId() {
  std::thread::id known = knownMainThread.load(std::memory_order_acquire);
  if (known != std::thread::id()) return known;
  const QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread()) return known;  // cannot tell who it is
  std::thread::id expected{};
  const std::thread::id self = std::this_thread::get_id();
  knownMainThread.compare_exchange_strong(expected, self, std::memory_order_acq_rel);
  return knownMainThread.load(std::memory_order_acquire);
}

}  // namespace

bool isMainThread() {
  const std::thread::id main = mainThreadId();
  if (main == std::thread::id()) return false;
  return std::this_thread::get_id() == main;
}

void requireMainThread(const char* what) {
  if (isMainThread()) return;
  std::fprintf(stderr, "FATAL: %s called off the main thread; it is main-thread only\n", what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace toolkit
