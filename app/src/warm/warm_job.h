#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "app/src/process/photo_outcome.h"
#include "app/src/process/process.h"
#include "app/src/warm/warm_tools.h"
#include "app/src/warm/warm_worker.h"

// What the photos of one run share about the warm workers: how many run at
// once, and, once the first photo has found out, the workers' setup or why
// the run goes on with one `rembg i` per photo. Any thread.
class WarmRun {
 public:
  explicit WarmRun(int bound) : bound_(std::max(1, bound)) {}

  int bound() const { return bound_; }
  // The setup for the run's `rembg` (as the run found it), found on the
  // first call; nothing (after one line that says why, once per run) when
  // this run cuts one photo per `rembg i`, and nothing when rembg is missing.
  // Starts the probe of the installed rembg, without waiting for it.
  std::optional<WarmWorkerSetup> setup(const ToolResult<QString>& rembg);
  // The keywords `rembg i` cuts with, waiting for the probe; nothing (after
  // the line that says why) when they cannot be read, and the run goes on
  // with one `rembg i` per photo. After setup() has given a setup.
  std::optional<QByteArray> keywords();
  // From now on the run cuts one photo per `rembg i`, for `reason`; the
  // line that says so is written once.
  void goPerPhoto(const QString& reason);
  // Writes, once per run, the line that says memory holds fewer workers
  // than the run's bound.
  void noteMemory(int workers, qint64 workerBytes);

 private:
  int bound_;
  std::mutex mutex_;
  bool decided_ = false;
  std::optional<WarmWorkerSetup> setup_;
  // The rembg command the setup was found for.
  QString rembg_;
  std::atomic<bool> memoryNoted_ = false;
};

// Our worker program, installed beside the App library; empty when it is
// not there.
QString rembgWorkerScript();

// One photo's job on a warm worker.
struct WarmJob {
  PhotoJob job;
  std::shared_ptr<WarmRun> run;
  // The program's warm tools; not null.
  std::shared_ptr<WarmTools> warm;
};

// The same job as processPhoto, with the same outcome for everything a tool
// or a file can do, but cut out by a warm worker of `job.warm` (the worker's
// own reason in place of the command's last line), joined to the run's
// processes while it works, and its EXIF copied by one of the kept exiftools
// once the worker is back in the pool. Where the run cannot use warm
// workers, it is processPhoto. Runs synchronously, in a background worker.
PhotoOutcome processWarmPhoto(WarmJob job);
