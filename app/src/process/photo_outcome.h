#pragma once

#include <QString>
#include <optional>

#include "app/tools/tool_failure.h"
#include "toolkit/foundation/file.h"

// What one photo's job did, as the job saw it. The job keeps these together:
// `failure` is set exactly when the photo did not get its whole result, and
// `cause` when that came from a tool's work.
struct PhotoOutcome {
  toolkit::File source;
  // The cut-out this job put in place; kept when only its EXIF copy failed.
  std::optional<toolkit::File> result;
  // The photo's EXIF block is in the result.
  bool exifCopied = false;
  // Why the photo did not get its whole result (no cut-out, or a cut-out
  // without its EXIF), in one line for a person; unset when it did.
  std::optional<QString> failure;
  // The failure of the step that failed, as its tool service gave it: its kind
  // and its own reason (the install hint, for a missing tool).
  std::optional<ToolFailure> cause;
  // The job was stopped while it ran; nothing it wrote is left.
  bool stopped = false;
  // The photo's place among the run's photos, in the order given; set by the
  // run as it collects the photo, -1 before.
  qsizetype place = -1;

  // The cut-out is in place with its EXIF.
  bool succeeded() const { return result.has_value() && exifCopied && !failure; }
};
