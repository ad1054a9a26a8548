#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"
#include "app/tools/tool_failure.h"
#include "toolkit/foundation/file.h"

// Wraps `exiftool`, used to copy the EXIF block of a photograph into the cut-out made from it.
class ExifService final : public AbstractService {
 public:
  static ExifService& instance();

  // Looks "exiftool" up on the standard search path, then PATH. Throws
  // LocalServiceNotPresentException with the install hint when missing.
  bool isPresent() override;

  // Copies the EXIF block of `source` into `target` in one exiftool run,
  // rewriting it in place, and removes the tool's "<target>_original" backup.
  // The photo's thumbnail (IFD1) stays behind, its ICC colour profile goes
  // along byte for byte, and the result's Orientation describes the result's
  // own pixels: 1, unless the result's size shows that it kept the stored
  // layout of a photo turned by 90 degrees. The pixels of `target` are not
  // touched. Returns `target` on success, nothing when either file is missing
  // (nothing is then printed or run) or the tool failed (the backup then
  // stays). The printed process line always shows the source's path. A source
  // whose path holds "%" reaches the tool through a plainly named stand-in
  // (ExifSourceStandIn), as exiftool would read "%" codes in it; when none can
  // be made the plain command runs and one console line names the photo.
  // Throws toolkit::ProcessException when the tool cannot be started and
  // toolkit::FileSystemException when the backup cannot be deleted; never for a
  // stand-in. Blocks until the tool ends.
  // A copy that fails or is stopped leaves no work file of the tool's beside
  // `target`; lastFailure then says why.
  std::optional<toolkit::File> doCopy(const toolkit::File& source, const toolkit::File& target);

  // Why the last doCopy gave nothing; unset after one that succeeded.
  std::optional<ToolFailure> lastFailure;

  // Removes the stand-ins that copies left in the program's own folder when
  // the program ended during them. Called once at start, before any copy
  // runs; stand-ins of another running copy of the program stay. Never throws.
  static void removeStaleLinks();

  std::optional<bool> present;
  QString executablePath;

 private:
  ExifService() = default;
};
