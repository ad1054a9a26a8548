#pragma once

#include <optional>

#include "app/tools/interfaces/abstract_service.h"
#include "toolkit/foundation/directory.h"

// The Vexbin media volume, which must be mounted at "/Volumes/media". One
// instance per execution context.
class VexbinMountService final : public AbstractService {
 public:
  // This context's instance, created on first use. Never fails; use it only on
  // the thread that obtained it.
  static VexbinMountService& instance();

  // Sets `volumeDirectory` to "/Volumes/media" and returns true (cached in
  // `present`) when that folder exists and holds at least one entry. Throws
  // LocalServiceNotPresentException naming the folder when it is missing or
  // empty; `present` then stays unset, so every later call checks again. Runs
  // on the calling thread, blocking only for the file-system queries.
  bool isPresent() override;

  // The cached answer of isPresent; unset until the volume was found.
  std::optional<bool> present;
  // The mount point; unset until the first check.
  std::optional<toolkit::Directory> volumeDirectory;

 private:
  VexbinMountService() = default;
};
