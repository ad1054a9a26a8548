#include "app/src/batch/batch_runner.h"

#include <utility>

#include "app/src/batch/console_reporter.h"

toolkit::Task<BatchOutcome> runBatch(PhotoQueue photos, BatchOptions options) {
  options.hooks = joined(consoleReporter(options.model), std::move(options.hooks));
  return scheduleBatch(std::move(photos), std::move(options));
}
