#pragma once

#include <vector>

#include "app/tools/enums/local_service.h"
#include "app/tools/interfaces/abstract_service.h"

// Checks several tool services in one call. Static operations only.
class LocalServices {
 public:
  LocalServices() = delete;

  // Calls isPresent on the service each value selects, in list order. Returns
  // true when none raised LocalServiceNotPresentException (a check answering
  // false counts as passed). Otherwise throws one such exception whose message
  // holds the hints' lines in list order, each distinct line (the empty one
  // too) only at its first place. Any other failure ends the call at once and
  // passes through. Runs on the calling thread's instances; blocks while a
  // check runs a probe.
  static bool require(const std::vector<LocalService>& services);

  // The calling context's instance of the service that `service` selects.
  static AbstractService& serviceFor(LocalService service);
};
