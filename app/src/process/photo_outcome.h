#pragma once

#include <QString>
#include <optional>

#include "toolkit/foundation/file.h"

// What one photo's job did, as the job saw it.
struct PhotoOutcome {
  toolkit::File source;
  // The cut-out this job put in place; kept when only its EXIF copy failed.
  std::optional<toolkit::File> result;
  bool exifCopied = false;
  // Why the photo did not get its whole result (no cut-out, or a cut-out
  // without its EXIF); unset when it did.
  std::optional<QString> failure;
  // The job was stopped while it ran; nothing it wrote is left.
  bool stopped = false;

  bool succeeded() const { return !failure.has_value(); }
};
