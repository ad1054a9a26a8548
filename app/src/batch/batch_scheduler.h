#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "app/src/batch/batch_hooks.h"
#include "app/src/batch/batch_outcome.h"
#include "app/src/batch/batch_stop.h"
#include "app/src/batch/batch_tools.h"
#include "toolkit/foundation/file.h"
#include "toolkit/foundation/task.h"

// The photos a run has still to start, taken from the front: in the order given.
using PhotoQueue = QList<toolkit::File>;

struct BatchOptions {
  BatchTools tools = BatchTools::perPhoto();
  QString model;
  // At most this many photos are cut out at once (at least one), fewer when
  // the tools' capacity says so.
  int bound = 1;
  // How the run is stopped; may be null (never stopped).
  std::shared_ptr<BatchStop> stop;
  // Who hears what happens.
  BatchHooks hooks;
};

// Works `photos` off through per-photo jobs (options.tools.startJob), taking
// them in the order of the list (first in, first out), as many cutting at once
// as the bound and the tools' capacity allow: a job whose cut is over
// (PhotoJob::cutOver) copies its EXIF while the next photo's cut starts.
// Tells what happens through options.hooks only; writes nothing itself.
//
// Each photo's result is named by the folder's rule (ResultName). A job that
// fails counts as a failed photo with the failure as its reason; the run goes
// on. The tools are looked up once, as the run begins
// (options.tools.lookUpTools), and every job runs what was found then. If
// the background tool is missing, no job starts and every photo counts as not
// started. Two photos whose results would be the same file never run
// at the same time: the later waits until the first has been collected. When
// the model's file has not been fetched yet, photos run one at a time until
// it is there, so that the tool fetches it once. A stop that stops starting
// counts the photos not yet started as such. A model folder that the run
// created and left empty (every photo of it failed or was stopped) is removed
// at the end.
//
// Starts at once and runs up to its first wait inside this call. The run owns
// its photos and outlives whoever started it. Never fails of itself; a hook
// that throws ends the run with its exception, the jobs still running left to
// end alone, so hooks must not throw. Main thread only.
toolkit::Task<BatchOutcome> scheduleBatch(PhotoQueue photos, BatchOptions options);
