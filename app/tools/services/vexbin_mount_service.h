#pragma once

#include <optional>

#include "app/tools/interfaces/abstract_service.h"
#include "toolkit/foundation/directory.h"

// The Vexbin media volume, which must be mounted at "/Volumes/media".
class VexbinMountService final : public AbstractService {
 public:
  static VexbinMountService& instance();

  // Sets `volumeDirectory` to "/Volumes/media" and returns true (cached in `present`) when that
  // folder exists and holds at least one entry. Throws LocalServiceNotPresentException naming the
  // folder when it is missing or empty; `present` then stays unset, so every later call checks
  // again.
  bool isPresent() override;

  // The cached answer of isPresent; unset until the volume was found.
  std::optional<bool> present;
  // The mount point; unset until the first check.
  std::optional<toolkit::Directory> volumeDirectory;

 private:
  VexbinMountService() = default;
};
