/*
 * Starts a run by placing the console's hooks ahead of the caller's and handing everything else to
 * the scheduler.
 */
#include "app/src/batch/batch_runner.h"

#include <algorithm>
#include <utility>

#include "app/src/batch/console_reporter.h"
#include "toolkit/foundation/system_env.h"

int batchBound() {
  // Integer division rounds down: 8 logical processors give 2 photos.
  return std::max(1, toolkit::SystemEnv::current().logicalProcessorCount() / 3);
}

toolkit::Task<BatchOutcome> runBatch(PhotoQueue photos, BatchOptions options) {
  options.hooks = joined(consoleReporter(options.model), std::move(options.hooks));
  return scheduleBatch(std::move(photos), std::move(options));
}
