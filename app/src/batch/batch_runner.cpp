#include "app/src/batch/batch_runner.h"

#include <algorithm>
#include <exception>

#include "app/core/extensions/directory_extension.h"
#include "app/core/extensions/file_extension.h"
#include "app/core/zr_formatters_mixin.h"
#include "app/src/process/process.h"
#include "app/src/vo/process_params.h"
#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/services/remove_background_service.h"
#include "toolkit/foundation/clock.h"
#include "toolkit/foundation/console.h"
#include "toolkit/foundation/pending.h"
#include "toolkit/foundation/system_env.h"
#include "toolkit/foundation/unhandled_failure.h"
#include "toolkit/foundation/when_any.h"
#include "toolkit/foundation/worker.h"

namespace {

// One started job that has not been collected yet.
struct RunningJob {
  toolkit::File source;
  QString resultPath;
  toolkit::Pending<toolkit::File> job;
};

// The position in `queue`, counted from its end, of the last photo whose result
// no running job is writing; -1 when every queued photo has to wait.
qsizetype nextStartable(const PhotoQueue& queue, const std::vector<RunningJob>& running,
                        const QString& model) {
  for (qsizetype at = queue.size() - 1; at >= 0; --at) {
    const QString result = resultPathOf(queue[at], model);
    const bool busy = std::any_of(running.begin(), running.end(),
                                  [&](const RunningJob& job) { return job.resultPath == result; });
    if (!busy) return at;
  }
  return -1;
}

// A failure as one line of text.
QString reasonOf(const std::exception_ptr& failure) {
  QString reason;
  try {
    std::rethrow_exception(failure);
  } catch (const LocalServiceNotPresentException& missing) {
    reason = QStringLiteral("a tool is missing: ") + missing.message;
  } catch (...) {
    reason = QString::fromStdString(toolkit::describeFailure(failure));
  }
  return reason.simplified();
}

QString plural(qsizetype count, const char* one, const char* many) {
  return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? one : many);
}

}  // namespace

// By the same rule as the job itself.
QString resultPathOf(const toolkit::File& source, const QString& model) {
  const toolkit::Directory folder =
      DirectoryExtension::withChild(toolkit::Directory(source.parentPath()), model);
  return FileExtension::changeExtension(
             FileExtension::withParent(toolkit::File(FileExtension::getName(source)), folder),
             QStringLiteral("png"))
      .absolutePath();
}

int batchBound() {
  return std::max(1, toolkit::SystemEnv::current().logicalProcessorCount() / 3);
}

toolkit::Task<BatchOutcome> runBatch(std::shared_ptr<PhotoQueue> queue, BatchOptions options) {
  toolkit::Stopwatch stopwatch;
  stopwatch.start();
  BatchOutcome outcome;
  const auto bound = static_cast<std::size_t>(std::max(1, options.bound));
  std::vector<RunningJob> running;
  const auto showRemaining = [&] {
    if (options.onRemaining) {
      options.onRemaining(static_cast<int>(running.size()) + static_cast<int>(queue->size()));
    }
  };
  showRemaining();

  bool present = false;
  try {
    present = options.toolPresent ? options.toolPresent()
                                  : RemoveBackgroundService::instance().isPresent();
  } catch (const LocalServiceNotPresentException&) {
    // The lookup raises when it finds nothing at all: absent, like a false answer.
  }
  if (!present) {
    outcome.notStarted = static_cast<int>(queue->size());
    toolkit::writeLine(QStringLiteral("The background tool rembg is missing: ") +
                       plural(queue->size(), "photo was", "photos were") +
                       QStringLiteral(" not processed."));
    queue->clear();
    showRemaining();
  }

  while (!queue->isEmpty() || !running.empty()) {
    if (options.stopRequested && !queue->isEmpty() && options.stopRequested()) {
      outcome.notStarted += static_cast<int>(queue->size());
      queue->clear();
      showRemaining();
      if (running.empty()) break;
    }
    while (running.size() < bound) {
      const qsizetype at = nextStartable(*queue, running, options.model);
      if (at < 0) break;
      toolkit::File source = queue->takeAt(at);
      toolkit::writeLine(QStringLiteral("IN: ") + source.path());
      if (options.onStarted) options.onStarted(source);
      const ProcessParams params{.sourceFile = source, .modelName = options.model};
      running.push_back({source, resultPathOf(source, options.model),
                         toolkit::runInWorker(removeBackgroundProcess, params)});
    }

    std::vector<toolkit::Pending<toolkit::File>> jobs;
    jobs.reserve(running.size());
    for (const RunningJob& entry : running) jobs.push_back(entry.job);
    const std::size_t first = co_await toolkit::whenAnyIndex(jobs);
    RunningJob done = std::move(running[first]);
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(first));

    QString outPath = done.source.path();
    try {
      outPath = (co_await done.job).path();
    } catch (...) {
      const QString reason = reasonOf(std::current_exception());
      toolkit::writeLine(QStringLiteral("FAILED: ") + done.source.path() + QStringLiteral(": ") +
                         reason);
      outcome.failures.push_back({done.source.path(), reason});
    }
    toolkit::writeLine(QStringLiteral("OUT: ") + outPath);
    ++outcome.collected;
    if (options.onCollected) options.onCollected(done.source);
    showRemaining();
  }

  stopwatch.stop();
  outcome.elapsedMs = stopwatch.elapsedMilliseconds();
  toolkit::writeLine(ZRFormattersMixin::formatDuration(outcome.elapsedMs));
  co_return outcome;
}
