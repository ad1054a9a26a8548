#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "app/src/batch/batch_scheduler.h"
#include "app/src/batch/left_out.h"
#include "app/src/batch/photo_collector.h"
#include "app/src/pages/run_report.h"
#include "app/src/process/photo_outcome.h"
#include "toolkit/foundation/lifetime.h"
#include "toolkit/foundation/pending.h"
#include "toolkit/foundation/task.h"

// Where a run's results go: new tiles, or the tile a try came from.
struct RunTarget {
  QString model;
  // The tile of a try; unset for a run of photos new to the grid.
  std::optional<quint64> tile;
};

// The paths a folder walk looks through, and the flag that ends it early.
struct GivenPaths {
  QStringList paths;
  std::shared_ptr<const std::atomic<bool>> stop;
};

// What the window's runs use of the world around them. A test replaces a
// part; every part is called on the main thread.
struct RunSetup {
  // How many photos a run takes at once.
  std::function<int()> bound;
  // The tools of a run with that bound.
  std::function<BatchTools(int bound)> tools;
  // Looks through `given` for its photos by the one rule (collectPhotos),
  // away from the main thread. Fails with std::system_error when no thread
  // can be started.
  std::function<toolkit::Pending<CollectedPhotos>(const GivenPaths& given)> walk;

  // The window's: CUTWELL_JOBS, else the Settings menu's "Photos at once",
  // else automatic (a variable that holds no usable count is passed over
  // with a line on the console); the warm workers and kept exiftools of
  // `warm` unless the menu chose one rembg command per photo; the walk on a
  // worker thread of its own.
  static RunSetup window(std::shared_ptr<WarmTools> warm);
};

// What a run controller tells as it goes, on the main thread, and only while
// it lives. Each may be empty.
struct RunEvents {
  // Folders are being looked through; `counted` photos were given by name
  // beside them.
  std::function<void(int counted)> onLookingThrough;
  // A run of `photos` photos begins for `target`; its other events follow.
  std::function<void(int photos, const RunTarget& target)> onRunStarted;
  // The photos still queued or running (BatchHooks::onRemaining).
  std::function<void(int remaining)> onRemaining;
  // The model the run fetches with its first photo; empty once it is there.
  std::function<void(const QString& model)> onFetchingModel;
  // The run's first photos wait for rembg's workers to start, or no longer.
  std::function<void(bool starting)> onStartingTools;
  // A photo of the run was collected (its place set).
  std::function<void(const PhotoOutcome& outcome, const RunTarget& target)> onCollected;
  // The run is over and nothing of it runs; or it never began, the folders
  // not looked through. `report` tells it, with what the drop left out.
  std::function<void(RunReport report)> onRunEnded;
};

// The window's runs, one at a time: the folder walk that comes first when
// folders are given, the run of the photos, and their stop. A run keeps going
// when the controller goes, and then tells nothing. Main thread only.
class RunController {
 public:
  RunController(RunEvents events, RunSetup setup);
  RunController(const RunController&) = delete;
  RunController& operator=(const RunController&) = delete;

  // Paths dropped, chosen or given (files and folders), run with `model`
  // into new tiles, by the one rule of which paths are photos. Those whose names are photos' names
  // are counted at once, without asking the disk; when any other path is among them, all are looked
  // through by the setup's walk first, and the run starts when it ends. When no thread can be had
  // for the walk, nothing runs: the run ends at once, each such path failing with "the folders
  // could not be looked through: no thread could be started". `leftOut`: what the drop held that is
  // no file here, told with the run.
  void takePaths(const QStringList& paths, const QString& model, QList<LeftOut> leftOut = {});
  // Runs `photos` with `target`'s model, their results going to `target`.
  // `leftOut` is told with the run's outcome.
  void run(QList<toolkit::File> photos, QList<LeftOut> leftOut, RunTarget target);

  // A run is under way (until just before onRunEnded).
  bool running() const { return stop_ != nullptr; }
  // Ends the folder walk under way, if any: nothing it finds runs.
  void stopLookingThrough();
  // Ends the running photos' tools (BatchStop::endRunning); false when no
  // run is under way.
  bool endRunning();

 private:
  toolkit::Task<void> lookThroughThenRun(QStringList paths, QString model, QList<LeftOut> leftOut);
  toolkit::Task<void> runPhotos(PhotoQueue photos, QList<LeftOut> leftOut, RunTarget target);
  BatchHooks hooksFor(const RunTarget& target);

  RunEvents events_;
  RunSetup setup_;
  // The run in progress's stop; null when none runs.
  std::shared_ptr<BatchStop> stop_;
  // Ends the folder walk under way; null before the first.
  std::shared_ptr<std::atomic<bool>> walkStop_;
  toolkit::LifetimeOwner lifetime_;
};
