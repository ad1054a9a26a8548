#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "app/src/process/found_tools.h"
#include "app/src/process/photo_outcome.h"
#include "app/src/process/run_photos.h"
#include "app/src/vo/process_params.h"
#include "app/tools/services/rembg_threads.h"
#include "app/tools/tool_result.h"
#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/directory.h"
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
  // The first job of a run in its model folder first removes the work files
  // that killed programs left there (WorkName::removeLeftBehind).
  bool removeLeftBehind = false;
  // The tools as the run found them when it began; the job runs these and
  // looks nothing up. Empty for a job started alone: it looks them up as it
  // begins (FoundTools::lookUp).
  std::optional<FoundTools> tools;
  // The threads its rembg may use, by the number of photos the run cuts out
  // at once.
  RembgThreads rembgThreads;
  // The run's photos: a result is never put on one of them. May be null (only
  // the job's own photo is kept from that).
  std::shared_ptr<const RunPhotos> runPhotos;
  // Told from the job's thread when its cut step has given a cut-out, before
  // the EXIF step: from then on the job holds no rembg, and the run may
  // start another photo's cut. Not told by a job whose cut failed or never
  // ran (it ends at once). May be empty.
  std::function<void()> cutOver;
};

// The two steps of a photo's job that tools do. The job around them (the
// work file, the result's record of its photo, the rename, the outcome) is
// the same whichever tools do them.
struct PhotoSteps {
  // Cuts `photo` out with `model` into `folder`/`workName`, the work file the
  // job created empty: the file, or the failure, as
  // RemoveBackgroundService::cutOut gives them.
  using CutOut = std::function<ToolResult<toolkit::File>(
      const toolkit::File& photo, const toolkit::Directory& folder, const QString& model,
      const QString& workName)>;
  // Copies the photo's EXIF block into the cut-out, as
  // ExifService::copyExif does.
  using CopyExif = std::function<ToolResult<toolkit::File>(const toolkit::File& photo,
                                                           const toolkit::File& cutOut)>;

  CutOut cutOut;
  CopyExif copyExif;

  // One `rembg i` (with `threads`) and one exiftool per photo, the ones in
  // `tools`; the cut goes into the folder the job made for its work file.
  static PhotoSteps perPhoto(const FoundTools& tools, const RembgThreads& threads = {});
};

// One image through the background remover, then its EXIF block into the
// cut-out. The tool writes into a hidden work file beside the result
// (WorkName), which replaces `resultFile` only when the photo's cut-out is
// complete, so an earlier result survives a failed or stopped run and nothing
// half written is ever left under the result's name. Runs synchronously; meant
// to run in a background worker of its own, on a copy of `job`, with the
// tools the run found (PhotoJob::tools).
//
// Returns what happened, for everything a tool or a file can do: done;
// failed, with nothing put in place, when rembg is missing, cannot start,
// fails or writes nothing, the photo or its model folder is not there to be
// used, the model folder is a link, or the result's place holds one of the
// run's photos; when exiftool is missing, cannot start or fails, failed with
// the cut-out kept (without any of the photo's tags) where the photo had no
// result yet, and with the earlier result kept where it had one, the reason
// saying which; stopped. On every path, a throw included, no work file of
// ours and no file of exiftool's stays beside the result. Anything else (a
// fault of the program, memory) passes through as an exception.
PhotoOutcome processPhoto(PhotoJob job);
// The same job with other tools for its two steps.
PhotoOutcome processPhotoWith(PhotoJob job, const PhotoSteps& steps);

// The same job for one photo alone, its result named by the folder's rule
// (ResultName). Returns `params.sourceFile` unchanged on every path that does
// not throw; the outcome is not told. Throws by the kind of the failing step's
// failure: LocalServiceNotPresentException when a tool is not found,
// toolkit::ProcessException when one cannot be started,
// toolkit::FileSystemException when the output folder cannot be made or the
// cut-out cannot be put in place.
toolkit::File removeBackgroundProcess(ProcessParams params);
