#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "app/src/batch/batch_stop.h"
#include "app/src/process/photo_outcome.h"
#include "app/src/process/process.h"
#include "toolkit/foundation/file.h"
#include "toolkit/foundation/pending.h"
#include "toolkit/foundation/task.h"

// The photos still to start. Shared between the screen that shows it and the
// run that consumes it, so that a run goes on after its screen is gone.
using PhotoQueue = QList<toolkit::File>;

// How many photos run at once on this machine: a third of its logical
// processors, and at least one (a third of 1 or 2 would be none, and a run
// with no job running never progresses). Any thread.
int batchBound();

// One photo that did not get its whole result, and why.
struct BatchFailure {
  QString path;
  QString reason;
};

// What a run did.
struct BatchOutcome {
  int collected = 0;                   // jobs that ended, failed ones included
  int done = 0;                        // photos that got their whole result
  std::vector<BatchFailure> failures;  // in the order they were collected
  int stopped = 0;                     // among the failures: ended by a stop while they ran
  int notStarted = 0;                  // photos left out: the tool was missing, or a stop
  qint64 elapsedMs = 0;
  // The folders that received a cut-out, in the order of their first one.
  QStringList resultFolders;
};

// What a run uses of the world around it. The window and the command line
// hand in installed(); tests replace a part through the same door.
struct BatchTools {
  // Whether the background tool is there; never throws. Main thread.
  std::function<bool()> removerPresent;
  // Starts one photo's job; its result arrives on the main thread.
  std::function<toolkit::Pending<PhotoOutcome>(const PhotoJob& job)> startJob;
  // Whether the tool has the model's file (else it fetches it on first use).
  std::function<bool(const QString& model)> modelFetched;
  // Milliseconds on a monotonic clock.
  std::function<qint64()> now;

  // The program's own: the main thread's rembg service (whose answer start-up
  // has cached), a background worker per photo running processPhoto, the
  // tool's model folder (ModelFiles), the system's monotonic clock.
  static BatchTools installed();
};

struct BatchOptions {
  BatchTools tools = BatchTools::installed();
  QString model;
  int bound = 1;
  // Called with the photos still queued or running: at the start and after
  // each collected job (the last call gives 0). Main thread.
  std::function<void(int remaining)> onRemaining;
  // How the run is stopped; may be null (never stopped).
  std::shared_ptr<BatchStop> stop;
  // Called as a photo's job starts, and once it has been collected. Main thread.
  std::function<void(const toolkit::File& source)> onStarted;
  std::function<void(const PhotoOutcome& outcome)> onCollected;
  // Called with true when the run starts with the model not yet fetched (its
  // first photo then runs alone), and with false once the model is there or
  // the run ends. Main thread.
  std::function<void(bool fetching)> onFetchingModel;
};

// Works `queue` off through per-image jobs, each in a background worker of
// its own, at most `bound` at a time, taking photos from the end of the queue
// (last in, first out). Writes "IN: <path>" when a job starts, "OUT: <path>"
// when it has been collected (preceded by "FAILED: <path>: <reason>" when the
// photo did not get its whole result), and the elapsed time (formatDuration)
// at the end on standard output, each a whole line.
//
// Each photo's result is named by the folder's rule (ResultName). A job whose
// worker fails counts as a failed photo with the failure as its reason; the
// run goes on. If the background tool is missing, no job starts: one line says
// so with the number of photos not processed, and the queue is emptied. Two
// photos whose results would be the same file never run at the same time: the
// later waits until the first has been collected. When the model's file has
// not been fetched yet, one line says so and photos run one at a time until it
// is there, so that the tool fetches it once. A model folder that the run
// created and left empty (every photo of it failed or was stopped) is removed
// at the end. Every run ends with an empty queue and a last onRemaining(0).
//
// Starts at once and runs up to its first wait inside this call. The queue
// stays shared: the run keeps it alive. Never fails. Main thread only.
toolkit::Task<BatchOutcome> runBatch(std::shared_ptr<PhotoQueue> queue, BatchOptions options);
