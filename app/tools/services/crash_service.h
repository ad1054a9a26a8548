#pragma once

#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// A service that is never present, to exercise the handling of a missing tool: its first check in a
// context raises, every later one answers false.
class CrashService final : public AbstractService {
 public:
  static CrashService& instance();

  // The first call sets `present` to false and throws
  // LocalServiceNotPresentException with the crash hint; later calls return
  // false. Touches nothing outside the instance.
  bool isPresent() override;

  // Unset until the first call, false after it.
  std::optional<bool> present;

 private:
  CrashService() = default;
};
