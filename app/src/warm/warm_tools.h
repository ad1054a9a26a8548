#pragma once

#include "app/src/warm/kept_exiftools.h"
#include "app/src/warm/warm_worker_pool.h"

// What the program keeps running between photos and runs: the rembg workers
// and the exiftools. Made once by the application (the window's root, the
// command line's run) and handed to each run through BatchTools; what it
// keeps ends with it, or with the program. Any thread.
struct WarmTools {
  WarmTools() = default;
  explicit WarmTools(WarmWorkerPool::Seams seams) : workers(std::move(seams)) {}

  WarmWorkerPool workers;
  KeptExiftools exiftools;

  // Ends every worker and exiftool that has nothing to do now; those at work
  // end when they are given back.
  void endAll() {
    workers.endAll();
    exiftools.endAll();
  }
};
