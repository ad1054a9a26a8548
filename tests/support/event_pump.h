#pragma once

#include <chrono>
#include <functional>

#include "toolkit/testing/event_loop.h"

namespace testsupport {

// The toolkit's runEventsUntil with the tests' usual limit of five seconds.
inline bool pumpEventsUntil(const std::function<bool()>& condition,
                            std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  return toolkit::testkit::runEventsUntil(condition, timeout);
}

}  // namespace testsupport
