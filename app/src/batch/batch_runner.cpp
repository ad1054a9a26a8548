#include "app/src/batch/batch_runner.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <exception>

#include "app/core/zr_formatters_mixin.h"
#include "app/src/batch/model_files.h"
#include "app/src/process/process.h"
#include "app/src/process/result_name.h"
#include "app/src/vo/process_params.h"
#include "app/tools/services/remove_background_service.h"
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
  toolkit::Pending<PhotoOutcome> job;
};

// The position in `queue` of the last photo whose result no running job is
// writing; -1 when every queued photo has to wait.
qsizetype nextStartable(const PhotoQueue& queue, const std::vector<RunningJob>& running,
                        ResultNames& results) {
  for (qsizetype at = queue.size() - 1; at >= 0; --at) {
    const QString result = results.of(queue[at]).absolutePath();
    const bool busy = std::any_of(running.begin(), running.end(),
                                  [&](const RunningJob& job) { return job.resultPath == result; });
    if (!busy) return at;
  }
  return -1;
}

// A job's failure that is none of a tool's or a file's (those come back in
// its outcome), as one line of text. The one place such a failure becomes a
// photo's reason.
QString reasonOf(const std::exception_ptr& failure) {
  return QString::fromStdString(toolkit::describeFailure(failure)).simplified();
}

QString plural(qsizetype count, const char* one, const char* many) {
  return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? one : many);
}

// The model folders this run made: those that were not there when a photo
// bound for them started.
class NewFolders {
 public:
  void noteBefore(const QString& resultPath) {
    const QString folder = QFileInfo(resultPath).absolutePath();
    if (!QFileInfo::exists(folder)) made_.insert(folder);
  }
  // Removes those that hold nothing (QDir::rmdir leaves a folder with anything in it).
  void removeEmpty() const {
    for (const QString& folder : made_) QDir().rmdir(folder);
  }

 private:
  QSet<QString> made_;
};

}  // namespace

BatchTools BatchTools::installed() {
  return {.removerPresent = [] { return RemoveBackgroundService::instance().lookUp().ok(); },
          .startJob = [](const PhotoJob& job) { return toolkit::runInWorker(processPhoto, job); },
          .modelFetched = [](const QString& model) { return ModelFiles::isFetched(model); },
          .now = [] { return toolkit::SystemEnv::current().monotonicMilliseconds(); }};
}

int batchBound() {
  return std::max(1, toolkit::SystemEnv::current().logicalProcessorCount() / 3);
}

toolkit::Task<BatchOutcome> runBatch(std::shared_ptr<PhotoQueue> queue, BatchOptions options) {
  const BatchTools tools = options.tools;
  const qint64 startedAt = tools.now();
  BatchOutcome outcome;
  const auto bound = static_cast<std::size_t>(std::max(1, options.bound));
  const std::shared_ptr<BatchStop> stop = options.stop;
  std::vector<RunningJob> running;
  ResultNames results(options.model);
  NewFolders newFolders;
  QSet<QString> foldersSwept;
  const auto showRemaining = [&] {
    if (options.onRemaining) {
      options.onRemaining(static_cast<int>(running.size()) + static_cast<int>(queue->size()));
    }
  };
  showRemaining();

  if (!tools.removerPresent()) {
    outcome.notStarted = static_cast<int>(queue->size());
    toolkit::writeLine(QStringLiteral("The background tool rembg is missing: ") +
                       plural(queue->size(), "photo was", "photos were") +
                       QStringLiteral(" not processed."));
    queue->clear();
    showRemaining();
  }

  // On a model's first use the tool fetches its file: one photo at a time
  // until it is there, so that it is fetched once.
  bool fetching = !queue->isEmpty() && !tools.modelFetched(options.model);
  if (fetching) {
    toolkit::writeLine(QStringLiteral("The model ") + options.model +
                       QStringLiteral(" is fetched with the first photo; the others start once it "
                                      "is there."));
    if (options.onFetchingModel) options.onFetchingModel(true);
  }

  while (!queue->isEmpty() || !running.empty()) {
    if (stop && stop->startingStopped() && !queue->isEmpty()) {
      outcome.notStarted += static_cast<int>(queue->size());
      queue->clear();
      showRemaining();
      if (running.empty()) break;
    }
    while (running.size() < (fetching ? 1 : bound)) {
      const qsizetype at = nextStartable(*queue, running, results);
      if (at < 0) break;
      toolkit::File source = queue->takeAt(at);
      const toolkit::File resultFile = results.of(source);
      toolkit::writeLine(QStringLiteral("IN: ") + source.path());
      if (options.onStarted) options.onStarted(source);
      newFolders.noteBefore(resultFile.absolutePath());
      const QString folder = resultFile.parentPath();
      const bool firstInFolder = !foldersSwept.contains(folder);
      foldersSwept.insert(folder);
      const PhotoJob job{.params = {.sourceFile = source, .modelName = options.model},
                         .resultFile = resultFile,
                         .stop = stop ? stop->endFlag() : nullptr,
                         .processes = stop ? stop->processes() : nullptr,
                         .removeLeftBehind = firstInFolder};
      running.push_back({source, resultFile.absolutePath(), tools.startJob(job)});
    }

    std::vector<toolkit::Pending<PhotoOutcome>> jobs;
    jobs.reserve(running.size());
    for (const RunningJob& entry : running) jobs.push_back(entry.job);
    const std::size_t first = co_await toolkit::whenAnyIndex(jobs);
    RunningJob done = std::move(running[first]);
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(first));

    PhotoOutcome photo{.source = done.source};
    try {
      photo = co_await done.job;
    } catch (...) {
      photo.failure = reasonOf(std::current_exception());
    }
    if (photo.failure) {
      toolkit::writeLine(QStringLiteral("FAILED: ") + done.source.path() + QStringLiteral(": ") +
                         *photo.failure);
      outcome.failures.push_back({done.source.path(), *photo.failure});
      if (photo.stopped) ++outcome.stopped;
    } else {
      ++outcome.done;
    }
    if (photo.result) {
      const QString folder = QFileInfo(photo.result->absolutePath()).absolutePath();
      if (!outcome.resultFolders.contains(folder)) outcome.resultFolders << folder;
    }
    toolkit::writeLine(QStringLiteral("OUT: ") + done.source.path());
    ++outcome.collected;
    if (options.onCollected) options.onCollected(photo);
    if (fetching && tools.modelFetched(options.model)) {
      fetching = false;
      if (options.onFetchingModel) options.onFetchingModel(false);
    }
    showRemaining();
  }

  if (fetching && options.onFetchingModel) options.onFetchingModel(false);
  newFolders.removeEmpty();
  if (stop) stop->finished();
  outcome.elapsedMs = tools.now() - startedAt;
  toolkit::writeLine(ZRFormattersMixin::formatDuration(outcome.elapsedMs));
  co_return outcome;
}
