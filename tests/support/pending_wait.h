#pragma once

#include <gtest/gtest.h>

#include "tests/support/event_pump.h"
#include "toolkit/foundation/pending.h"

namespace testsupport {

// Runs the event loop until `pending` has completed (a failed test, and false,
// when it has not within five seconds). Main thread only.
template <typename T>
bool waitFor(const toolkit::Pending<T>& pending) {
  const bool completed = pumpEventsUntil([&] { return pending.isCompleted(); });
  EXPECT_TRUE(completed) << "the pending result did not complete";
  return completed;
}

}  // namespace testsupport
