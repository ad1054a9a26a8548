#pragma once

#include <chrono>
#include <functional>

namespace toolkit::testkit {

// Runs the main thread's event loop until `condition` holds or `timeout` has
// passed, whichever comes first, and tells which: true when the condition
// holds. Sleeps while no event arrives, so it also shows that whatever the
// caller waits for wakes the loop by itself. Main thread only.
bool runEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace toolkit::testkit
