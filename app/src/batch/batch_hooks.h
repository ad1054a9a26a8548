#pragma once

#include <functional>

#include "app/src/batch/batch_outcome.h"
#include "app/src/process/photo_outcome.h"
#include "toolkit/foundation/file.h"

// What a run tells as it goes, to whoever listens: the console, a screen, a
// tally. Any hook may be empty. All are called on the main thread, in this
// order over a run: onRunStarted, onRemaining, then onToolMissing or
// onFetchingModel(true) and onStartingTools(true) where they apply, then
// onStarted and onCollected per photo (each collected photo followed by
// onRemaining), onStartingTools(false) with the first collected photo,
// onFetchingModel(false) once the model is there, and onRunEnded last.
struct BatchHooks {
  // The run begins with this many photos.
  std::function<void(int photos)> onRunStarted;
  // The photos still queued or running: at the start and after each collected
  // job (the last call gives 0), and when photos are left out.
  std::function<void(int remaining)> onRemaining;
  // The background tool is missing: none of these photos starts.
  std::function<void(int notStarted)> onToolMissing;
  // True when the run starts with the model not yet fetched (its first photo
  // then runs alone), false once the model is there or the run ends.
  std::function<void(bool fetching)> onFetchingModel;
  // True when the run's first photos wait for the tools to start
  // (BatchTools::startsWorkers), false once the first photo is collected or
  // the run ends.
  std::function<void(bool starting)> onStartingTools;
  // A photo's job starts.
  std::function<void(const toolkit::File& source)> onStarted;
  // A photo's job has been collected, failed or not.
  std::function<void(const PhotoOutcome& outcome)> onCollected;
  // The run is over: nothing of it runs and its empty folders are gone.
  std::function<void(const BatchOutcome& outcome)> onRunEnded;
};

// Hooks that call `first`'s hook, then `second`'s, for each event.
BatchHooks joined(BatchHooks first, BatchHooks second);
