#include "app/src/batch/batch_scheduler.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

#include "app/src/batch/new_folders.h"
#include "app/src/process/result_name.h"
#include "toolkit/foundation/worker_signal.h"

namespace {

// One started job that has not been collected yet.
struct RunningJob {
  toolkit::File source;
  QString resultPath;
  toolkit::Pending<PhotoOutcome> job;
  // Given by the job once its cut is over (PhotoJob::cutOver).
  toolkit::WorkerSignal cutOver;
  // Until then, the job takes one of the run's places.
  bool cutting = true;
};

// What woke the run: the job at `index` among the running ones ended, or
// its cut is over.
struct Wake {
  std::size_t index = 0;
  bool ended = false;
};

// The first wake of the jobs running: a job that ended before a cut that
// is over, in the order of the list.
toolkit::Pending<Wake> nextWake(const std::vector<RunningJob>& running) {
  auto first = std::make_shared<toolkit::Completer<Wake>>();
  toolkit::Pending<Wake> wake = first->pending();
  const auto wakeWith = [&first](Wake woken) {
    return [first, woken](const auto&) {
      if (!first->isCompleted()) first->complete(woken);
    };
  };
  for (std::size_t index = 0; index < running.size() && !first->isCompleted(); ++index)
    running[index].job.onComplete(wakeWith({.index = index, .ended = true}));
  for (std::size_t index = 0; index < running.size() && !first->isCompleted(); ++index) {
    if (running[index].cutting)
      running[index].cutOver.given().onComplete(wakeWith({.index = index, .ended = false}));
  }
  return wake;
}

QStringList pathsOf(const PhotoQueue& photos) {
  QStringList paths;
  paths.reserve(photos.size());
  for (const toolkit::File& photo : photos) paths << photo.absolutePath();
  return paths;
}

// What one run keeps between its waits: the photos not started, the jobs
// running, and the tally so far.
class Run {
 public:
  Run(PhotoQueue photos, BatchOptions options)
      : photos_(std::move(photos)),
        options_(std::move(options)),
        results_(options_.model),
        runPhotos_(std::make_shared<const RunPhotos>(pathsOf(photos_))),
        rembgThreads_(RembgThreads::forPhotosAtOnce(options_.bound)),
        startedAt_(options_.tools.now()),
        found_(options_.tools.lookUpTools()) {
    for (qsizetype at = photos_.size() - 1; at >= 0; --at) placeOf_[photos_[at].path()] = at;
  }

  bool over() const { return photos_.isEmpty() && running_.empty(); }
  const std::vector<RunningJob>& running() const { return running_; }

  // Tells the start; leaves every photo out when the tool is missing; begins
  // one at a time when the model has still to be fetched.
  void begin() {
    if (options_.hooks.onRunStarted) options_.hooks.onRunStarted(static_cast<int>(photos_.size()));
    tellRemaining();
    if (!found_.rembg) {
      const int left = leaveOut();
      if (options_.hooks.onToolMissing) options_.hooks.onToolMissing(left);
      tellRemaining();
    }
    // On a model's first use the tool fetches its file: one photo at a time
    // until it is there, so that it is fetched once.
    fetching_ = !photos_.isEmpty() && !modelFetched();
    if (fetching_ && options_.hooks.onFetchingModel) options_.hooks.onFetchingModel(true);
    startingTools_ =
        !photos_.isEmpty() && options_.tools.startsWorkers && options_.tools.startsWorkers();
    if (startingTools_ && options_.hooks.onStartingTools) options_.hooks.onStartingTools(true);
  }

  // Starts photos while there is room; after a stop that stops starting,
  // leaves the rest out instead.
  void fill() {
    const BatchStop* stop = options_.stop.get();
    if (stop && stop->startingStopped() && !photos_.isEmpty()) {
      leaveOut();
      tellRemaining();
      return;
    }
    while (cutting() < room()) {
      const qsizetype at = nextStartable();
      if (at < 0) break;
      start(photos_.takeAt(at));
    }
  }

  // The job at `index` no longer cuts: its place goes to the next photo.
  void cutOver(std::size_t index) {
    running_[index].cutting = false;
    if (startingTools_) endStartingTools();
    if (fetching_ && modelFetched()) endFetching();
  }

  // Takes the collected job at `index` out of the running ones.
  RunningJob takeRunning(std::size_t index) {
    RunningJob job = std::move(running_[index]);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
    return job;
  }

  void collect(const PhotoOutcome& photo) {
    if (photo.succeeded()) {
      ++outcome_.done;
    } else {
      outcome_.failures.push_back({photo.source().path(), photo.text()});
      if (photo.wasStopped()) ++outcome_.stopped;
    }
    if (const toolkit::File* result = photo.result()) {
      const QString folder = QFileInfo(result->absolutePath()).absolutePath();
      if (!outcome_.resultFolders.contains(folder)) outcome_.resultFolders << folder;
    }
    ++outcome_.collected;
    if (startingTools_) endStartingTools();
    if (options_.hooks.onCollected)
      options_.hooks.onCollected(photo.placedAt(placeOf_.value(photo.source().path(), -1)));
    if (fetching_ && modelFetched()) endFetching();
    tellRemaining();
  }

  BatchOutcome end() {
    if (startingTools_) endStartingTools();
    if (fetching_) endFetching();
    // Told in the order the photos were given, whichever ended first.
    std::stable_sort(outcome_.failures.begin(), outcome_.failures.end(),
                     [&](const BatchFailure& a, const BatchFailure& b) {
                       return placeOf_.value(a.path) < placeOf_.value(b.path);
                     });
    newFolders_.removeEmpty();
    if (options_.stop) options_.stop->finished(options_.tools.endKept);
    outcome_.elapsedMs = options_.tools.now() - startedAt_;
    if (options_.hooks.onRunEnded) options_.hooks.onRunEnded(outcome_);
    return outcome_;
  }

 private:
  // The jobs whose cut is not over.
  std::size_t cutting() const {
    return static_cast<std::size_t>(std::count_if(
        running_.begin(), running_.end(), [](const RunningJob& job) { return job.cutting; }));
  }

  // How many may cut now: one while the model is fetched, else the bound,
  // lowered by the tools' capacity; never none, or the run would not progress.
  std::size_t room() const {
    if (fetching_) return 1;
    int room = std::max(1, options_.bound);
    if (options_.tools.capacity) room = std::min(room, options_.tools.capacity());
    return static_cast<std::size_t>(std::max(1, room));
  }

  // The position of the first photo whose result no running job is writing;
  // -1 when every photo left has to wait.
  qsizetype nextStartable() {
    for (qsizetype at = 0; at < photos_.size(); ++at) {
      const QString result = results_.of(photos_[at]).absolutePath();
      const bool busy = std::any_of(running_.begin(), running_.end(), [&](const RunningJob& job) {
        return job.resultPath == result;
      });
      if (!busy) return at;
    }
    return -1;
  }

  void start(toolkit::File source) {
    const toolkit::File resultFile = results_.of(source);
    if (options_.hooks.onStarted) options_.hooks.onStarted(source);
    newFolders_.noteBefore(resultFile.absolutePath());
    const QString folder = resultFile.parentPath();
    const bool firstInFolder = !foldersSwept_.contains(folder);
    foldersSwept_.insert(folder);
    const BatchStop* stop = options_.stop.get();
    toolkit::WorkerSignal cutOver;
    const PhotoJob job{.params = {.sourceFile = source, .modelName = options_.model},
                       .resultFile = resultFile,
                       .stop = stop ? stop->endFlag() : nullptr,
                       .processes = stop ? stop->processes() : nullptr,
                       .removeLeftBehind = firstInFolder,
                       .tools = found_,
                       .rembgThreads = rembgThreads_,
                       .runPhotos = runPhotos_,
                       .cutOver = cutOver.giver()};
    running_.push_back({.source = std::move(source),
                        .resultPath = resultFile.absolutePath(),
                        .job = startJob(job),
                        .cutOver = std::move(cutOver)});
  }

  // The job as a pending outcome; a job that cannot even be started is
  // collected as a failed photo.
  toolkit::Pending<PhotoOutcome> startJob(const PhotoJob& job) {
    try {
      return options_.tools.startJob(job);
    } catch (...) {
      toolkit::Completer<PhotoOutcome> failed;
      failed.fail(std::current_exception());
      return failed.pending();
    }
  }

  // Asked only while photos are left, so once rembg was found.
  bool modelFetched() const {
    return options_.tools.modelFetched(options_.model, found_.rembg.value());
  }

  int leaveOut() {
    const int left = static_cast<int>(photos_.size());
    outcome_.notStarted += left;
    photos_.clear();
    return left;
  }

  void endFetching() {
    fetching_ = false;
    if (options_.hooks.onFetchingModel) options_.hooks.onFetchingModel(false);
  }

  void endStartingTools() {
    startingTools_ = false;
    if (options_.hooks.onStartingTools) options_.hooks.onStartingTools(false);
  }

  void tellRemaining() const {
    if (options_.hooks.onRemaining) {
      options_.hooks.onRemaining(static_cast<int>(running_.size()) +
                                 static_cast<int>(photos_.size()));
    }
  }

  PhotoQueue photos_;
  // Each photo's first place in the list given.
  QHash<QString, qsizetype> placeOf_;
  BatchOptions options_;
  ResultNames results_;
  NewFolders newFolders_;
  std::shared_ptr<const RunPhotos> runPhotos_;
  // Each photo's rembg's share of the processors, by the run's bound.
  RembgThreads rembgThreads_;
  QSet<QString> foldersSwept_;
  std::vector<RunningJob> running_;
  BatchOutcome outcome_;
  bool fetching_ = false;
  bool startingTools_ = false;
  qint64 startedAt_;
  // Looked up once, as the run begins; every job runs these.
  const FoundTools found_;
};

}  // namespace

toolkit::Task<BatchOutcome> scheduleBatch(PhotoQueue photos, BatchOptions options) {
  Run run(std::move(photos), std::move(options));
  run.begin();
  while (!run.over()) {
    run.fill();
    if (run.running().empty()) break;  // every photo left was left out
    const Wake wake = co_await nextWake(run.running());
    if (!wake.ended) {
      run.cutOver(wake.index);
      continue;
    }
    RunningJob done = run.takeRunning(wake.index);
    // A job's failure that is none of a tool's or a file's (those come back
    // in its outcome) is a fault of the program, told as the photo's reason.
    std::optional<PhotoOutcome> photo;
    try {
      photo = co_await done.job;
    } catch (...) {
      photo = PhotoOutcome::failed(done.source, PhotoStep::whole,
                                   ToolFailure::internalFrom(std::current_exception()));
    }
    run.collect(*photo);
  }
  co_return run.end();
}
