#pragma once

#include <QString>
#include <optional>

#include "app/tools/interfaces/abstract_service.h"
#include "app/tools/tool_result.h"
#include "toolkit/foundation/file.h"

// Wraps `exiftool`, used to copy the EXIF block of a photograph into the cut-out made from it.
class ExifService final : public AbstractService {
 public:
  static ExifService& instance();

  // Looks "exiftool" up on the standard search path, then PATH: its path, or
  // a toolMissing failure whose reason is the install hint. Caches as
  // isPresent.
  ToolResult<QString> lookUp();

  // The same lookup done now, without any context's cached answer, and
  // cached nowhere: what a run finds as it begins (FoundTools).
  static ToolResult<QString> find();

  // The throwing form of lookUp: throws LocalServiceNotPresentException with
  // the install hint when missing.
  bool isPresent() override;

  // Copies the EXIF block of `source` into `target` in one exiftool run,
  // rewriting it in place. The photo's thumbnail (IFD1) stays behind, its ICC
  // colour profile goes along byte for byte, and the result's Orientation
  // describes the result's own pixels: 1, unless the result's size shows that
  // it kept the stored layout of a photo turned by 90 degrees. The pixels of
  // `target` are not touched. Looks the tool up first when this context has not
  // found it yet. The printed process line always shows the source's path. A
  // source whose path holds "%" reaches the tool through a plainly named
  // stand-in (ExifSourceStandIn), as exiftool would read "%" codes in it; when
  // none can be made the plain command runs and one console line names the
  // photo.
  //
  // Returns `target` on success, its backup "<target>_original" removed.
  // Otherwise the failure: inputMissing when either file is missing (nothing
  // is then printed or run), toolMissing, couldNotStart, toolFailed or
  // stopped; a copy that ran and failed or was stopped puts `target` back as
  // it was from the backup the tool made, and leaves nothing of the tool's
  // beside it. fileSystemRefused when the copy succeeded but its backup cannot
  // be removed. A "<target>_original" that was there before is never touched.
  // Never throws for anything the tool or a file does. Blocks until the tool
  // ends.
  ToolResult<toolkit::File> copyExif(const toolkit::File& source, const toolkit::File& target);

  // The same copy by the exiftool at `exiftool` as the caller found it (its
  // failure is returned as it is, after inputMissing): nothing is looked up.
  static ToolResult<toolkit::File> copyExifWith(const ToolResult<QString>& exiftool,
                                                const toolkit::File& source,
                                                const toolkit::File& target);

  // The throwing form of copyExif: `target`, or nothing when either file is
  // missing, the tool failed or it was stopped. Throws
  // LocalServiceNotPresentException when the tool is not found,
  // toolkit::ProcessException when it cannot be started and
  // toolkit::FileSystemException when the backup cannot be deleted.
  std::optional<toolkit::File> doCopy(const toolkit::File& source, const toolkit::File& target);

  // Removes the stand-ins that copies left in the program's own folder when
  // the program ended during them (ExifLinkFolder::removeStale). Called at
  // start, by the window and the command line; stand-ins of another running
  // copy of the program stay. Never throws.
  static void removeStaleLinks();

  std::optional<bool> present;
  QString executablePath;

 private:
  ExifService() = default;
};
