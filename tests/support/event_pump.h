#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Runs the main thread's event loop until `condition` holds or `timeout` has
// passed, whichever comes first, and tells which: true when the condition
// holds. Sleeps while no event arrives, so it also shows that whatever the
// test waits for wakes the loop by itself. Main thread only.
bool pumpEventsUntil(const std::function<bool()>& condition,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace testsupport
