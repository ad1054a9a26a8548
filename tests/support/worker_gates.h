#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "toolkit/foundation/pending.h"

namespace testsupport {

// Gates that background workers wait on until the test opens them, so a test
// decides the order in which workers finish. Workers run plain functions
// without captures, hence one process-wide set of gates. Any thread.
namespace workerGates {

inline constexpr int kCount = 8;

void closeAll();
void open(int gate);
void openAll();
// Blocks until `gate` is open. Gives up after `timeout` and answers false, so
// a test that fails before opening its gates never strands a worker.
bool waitFor(int gate, std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace workerGates

// Closes every gate before each test. After it, opens them all and runs the
// loop until each tracked worker result has arrived, so that no worker of one
// test delivers during the next.
class GatedWorkersTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  template <typename T>
  toolkit::Pending<T> track(toolkit::Pending<T> pending) {
    tracked_.push_back([pending] { return pending.isCompleted(); });
    return pending;
  }

 private:
  std::vector<std::function<bool()>> tracked_;
};

}  // namespace testsupport
