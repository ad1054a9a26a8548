#pragma once

#include "app/src/batch/batch_scheduler.h"
#include "toolkit/foundation/task.h"

// A run as the window and the command line start it: scheduleBatch with the
// console lines (consoleReporter) told before options.hooks. So each photo
// writes "IN: <path>" as it starts and "OUT: <path>" once collected (after
// "FAILED: <path>: <reason>" when it did not get its whole result), and the
// run ends with its elapsed time; a missing tool and a model's first fetch
// get a line each.
//
// Starts at once and runs up to its first wait inside this call. Never
// fails. Main thread only.
toolkit::Task<BatchOutcome> runBatch(PhotoQueue photos, BatchOptions options);
