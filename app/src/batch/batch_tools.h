#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/src/process/found_tools.h"
#include "app/src/process/photo_outcome.h"
#include "app/src/process/process.h"
#include "toolkit/foundation/pending.h"

struct WarmTools;

// What a run uses of the world around it: how a photo's job runs, and what
// the scheduler asks before and between jobs. The window and the command line
// hand in installed(); another kind of job, or a test, replaces a part
// through the same door. Every member is called on the main thread.
struct BatchTools {
  // Looks the tools up, once as a run begins; the run hands what it found to
  // every photo's job (PhotoJob::tools) and starts none when rembg is
  // missing. Never throws.
  std::function<FoundTools()> lookUpTools;
  // Starts one photo's job; its outcome arrives on the main thread.
  std::function<toolkit::Pending<PhotoOutcome>(const PhotoJob& job)> startJob;
  // Whether the rembg at `rembg` (as the run found it) has the model's file
  // (else it fetches it on first use).
  std::function<bool(const QString& model, const QString& rembg)> modelFetched;
  // Milliseconds on a monotonic clock.
  std::function<qint64()> now;
  // How many photos the tools can take at once now, asked before each start;
  // it may fall (or rise) during a run. Empty: as many as the run's bound.
  std::function<int()> capacity;
  // Whether a run's first photos wait for the tools to start (warm workers
  // that no earlier run left), asked once as a run begins. Empty: never.
  std::function<bool()> startsWorkers;
  // Ends what the tools keep running between photos (warm workers, kept
  // exiftools) that has nothing to do, off the main thread: what a stop that
  // ended a run's photos asks (BatchStop::finished). Empty: nothing is kept.
  std::function<void()> endKept;

  // The program's own: the tools looked up afresh as each run begins
  // (FoundTools), the warm workers and kept exiftools of `warm` (owned by the
  // application, kept between runs) for each photo's job in a background
  // worker of its own (processWarmPhoto), the tool's model files where the
  // installed rembg keeps them (RembgProbe, ModelFiles), the system's
  // monotonic clock, and as many photos at once as memory holds workers for.
  // `bound` is the run's, for the share of the processors each worker's
  // model may use; 0 for batchBound(). Where warm workers cannot run, the run
  // says why and goes on as perPhoto().
  static BatchTools installed(std::shared_ptr<WarmTools> warm, int bound = 0);

  // The same, but one `rembg i` per photo (processPhoto), on purpose, with
  // no limit of their own.
  static BatchTools perPhoto();

  // The preference that holds the window's choice: "1" for perPhoto(),
  // anything else (or nothing) for installed().
  static constexpr char kPerPhotoPreference[] = "rembg.perPhoto";
  // The preference beside it that holds the window's "Photos at once": a
  // whole number of at least 1, anything else (or nothing) for automatic
  // (see batchBound).
  static constexpr char kPhotosAtOncePreference[] = "batch.photosAtOnce";
};
