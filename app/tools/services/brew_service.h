#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"

// Wraps the `brew` package manager, which installs most of the other tools.
class BrewService final : public AbstractService {
 public:
  static BrewService& instance();

  // Looks "brew" up on "/usr/local/bin", then PATH (not in /opt/homebrew/bin unless PATH lists it).
  // A missing `brew` is answered with false and raises nothing. Throws
  // LocalServiceNotPresentException with the install hint only when the lookup found a path at
  // which no file exists any more; `present` is then false, so later calls return false. Any answer
  // is cached in `present`.
  bool isPresent() override;

  std::optional<bool> present;
  // Where `brew` was found; "" until then.
  QString executablePath;

 private:
  BrewService() = default;
};
