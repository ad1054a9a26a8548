#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/foundation/file.h"
#include "toolkit/foundation/task.h"

// The photos still to start. Shared between the screen that shows it and the
// run that consumes it, so that a run goes on after its screen is gone.
using PhotoQueue = QList<toolkit::File>;

// How many photos run at once on this machine: a third of its logical
// processors, and at least one (a third of 1 or 2 would be none, and a run
// with no job running never progresses). Any thread.
int batchBound();

// Where the job for `source` writes its result with `model`: the model's
// folder beside the photo, the photo's name with ".png". Any thread.
QString resultPathOf(const toolkit::File& source, const QString& model);

// One photo that did not get its result, and why.
struct BatchFailure {
  QString path;
  QString reason;
};

// What a run did.
struct BatchOutcome {
  int collected = 0;                   // jobs that ended, failed ones included
  std::vector<BatchFailure> failures;  // in the order they were collected
  int notStarted = 0;                  // photos left out: the tool was missing, or a stop
  qint64 elapsedMs = 0;
};

struct BatchOptions {
  QString model;
  int bound = 1;
  // Called with the photos still queued or running: at the start and after
  // each collected job (the last call gives 0). Main thread.
  std::function<void(int remaining)> onRemaining;
  // Whether the background tool is there; by default the main thread's
  // service, whose answer start-up has already cached.
  std::function<bool()> toolPresent;
  // Asked before photos are started: once it says yes, no further photo
  // starts, the rest of the queue is counted as not started, and the run
  // ends when the running ones have been collected. Main thread.
  std::function<bool()> stopRequested;
  // Called as a photo's job starts, and once it has been collected. Main thread.
  std::function<void(const toolkit::File& source)> onStarted;
  std::function<void(const toolkit::File& source)> onCollected;
};

// Works `queue` off through per-image jobs, each in a background worker of
// its own, at most `bound` at a time, taking photos from the end of the queue
// (last in, first out). Writes "IN: <path>" when a job starts, "OUT: <path>"
// when it has been collected, and the elapsed time (formatDuration) at the end
// on standard output, each a whole line.
//
// A job whose worker fails is written as one line naming its photo and the
// failure, counted as collected, and gets its OUT line; the run goes on. If
// the background tool is missing, no job starts: one line says so with the
// number of photos not processed, and the queue is emptied. Two photos whose
// results would be the same file (cat.jpg and cat.png, or one path dropped
// twice) never run at the same time: the later waits until the first has
// been collected. Every run ends with an empty queue and a last onRemaining(0).
//
// Starts at once and runs up to its first wait inside this call. The queue
// stays shared: the run keeps it alive. Never fails. Main thread only.
toolkit::Task<BatchOutcome> runBatch(std::shared_ptr<PhotoQueue> queue, BatchOptions options);
