/*
 * Takes the media volume as mounted when its mount point has entries. Only a yes is cached, in an
 * object of the calling thread, and it stands without another look at the folder while `present`
 * stays set.
 */
#include "app/tools/services/vexbin_mount_service.h"

#include <QString>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "toolkit/foundation/system_env.h"

VexbinMountService& VexbinMountService::instance() {
  thread_local VexbinMountService service;
  return service;
}

bool VexbinMountService::isPresent() {
  if (present) return *present;
  // Stored before the test, so the path stays available to the message below and after a throw.
  volumeDirectory =
      toolkit::Directory(toolkit::SystemEnv::current().fixedPath(QStringLiteral("/Volumes/media")));
  // An unmounted volume can leave its empty mount point behind.
  if (volumeDirectory->hasEntriesSync()) {
    present = true;
    return true;
  }
  throw LocalServiceNotPresentException(
      QStringLiteral("Be sure to mount the Vexbin volume on local path: ") +
      volumeDirectory->path() + QStringLiteral("."));
}
