#pragma once

#include <atomic>
#include <memory>

#include "app/src/process/photo_outcome.h"
#include "app/src/vo/process_params.h"
#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/file.h"

// One photo's job as the batch runner hands it out: the photo and model, the
// result file the run named for it, and the run's stop flag.
struct PhotoJob {
  ProcessParams params;
  toolkit::File resultFile;
  // Once set, the job starts no further tool and what it wrote goes. May be
  // null (never stopped).
  std::shared_ptr<const std::atomic<bool>> stop;
  // The run's children: the tools this job starts join it, so that a stop
  // ends them and no one else's. May be null.
  std::shared_ptr<toolkit::ChildProcessGroup> processes;
};

// One image through the background remover, then its EXIF block into the
// cut-out. The tool writes into a hidden work file beside the result, which
// replaces `resultFile` only when the photo's cut-out is complete, so an
// earlier result survives a failed or stopped run and nothing half written is
// ever left under the result's name. Runs synchronously; meant to run in a
// background worker of its own, on a copy of `job`, using that worker's
// tool-service instances.
//
// Returns what happened: done; failed with the tool's reason (rembg exited
// non-zero or wrote nothing: no EXIF copy runs and nothing is left; exiftool
// failed: the cut-out is kept and the reason says its EXIF was not copied);
// stopped. Throws LocalServiceNotPresentException when a tool has vanished from
// the search path, and the file-system or process failure when the output
// folder cannot be made or a tool cannot be started.
PhotoOutcome processPhoto(PhotoJob job);

// The same job for one photo alone, its result named by the folder's rule
// (ResultName). Returns `params.sourceFile` unchanged on every path that does
// not throw; the outcome is not told. Throws as processPhoto.
toolkit::File removeBackgroundProcess(ProcessParams params);
