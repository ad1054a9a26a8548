#include "app/src/pages/run_controller.h"

#include <system_error>
#include <utility>

#include "app/src/batch/batch_bound.h"
#include "app/src/batch/batch_runner.h"
#include "toolkit/foundation/console.h"
#include "toolkit/foundation/worker.h"
#include "toolkit/plugins/engine_plugins.h"
#include "toolkit/plugins/native/preference_store_plugin.h"

namespace {

// The window's use of the one rule: photos it was given by name are taken
// without a look-up (one that went missing is reported by its run).
CollectedPhotos collectGivenPhotos(GivenPaths given) {
  return collectPhotos(given.paths, NamedPhotos::takenByName, given.stop.get());
}

// Whether the window's menu chose one rembg command per photo; warm workers
// where nobody chose or there is no store.
bool perPhotoChosen() {
  const toolkit::EnginePlugins* plugins = toolkit::EnginePlugins::boundOrNull();
  if (!plugins) return false;
  try {
    const std::optional<QVariant> value =
        plugins->preferenceStore().get(QString::fromLatin1(BatchTools::kPerPhotoPreference));
    return value && value->toString() == QLatin1String("1");
  } catch (const toolkit::PluginUnavailableError&) {
    return false;
  }
}

int windowBound() {
  if (const QString refused = jobsVariable().refused; !refused.isEmpty()) {
    toolkit::writeErrorLine(
        QStringLiteral("cutwell: %1=\"%2\" is not a whole number of at least 1; it is ignored.")
            .arg(QLatin1String(kJobsVariable), refused));
  }
  const toolkit::EnginePlugins* plugins = toolkit::EnginePlugins::boundOrNull();
  if (!plugins) return batchBound();
  try {
    const std::optional<QVariant> value =
        plugins->preferenceStore().get(QString::fromLatin1(BatchTools::kPhotosAtOncePreference));
    const std::optional<int> chosen = value ? parseJobCount(value->toString()) : std::nullopt;
    return batchBound(0, chosen.value_or(0));
  } catch (const toolkit::PluginUnavailableError&) {
    return batchBound();
  }
}

}  // namespace

RunSetup RunSetup::window(std::shared_ptr<WarmTools> warm) {
  return {
      .bound = windowBound,
      .tools =
          [warm](int bound) {
            return perPhotoChosen() ? BatchTools::perPhoto() : BatchTools::installed(warm, bound);
          },
      .walk =
          [](const GivenPaths& given) { return toolkit::runInWorker(collectGivenPhotos, given); }};
}

RunController::RunController(RunEvents events, RunSetup setup)
    : events_(std::move(events)), setup_(std::move(setup)) {}

void RunController::takePaths(const QStringList& paths, const QString& model,
                              QList<LeftOut> leftOut) {
  PathsByName byName = sortByName(paths);
  if (byName.others.isEmpty())
    return run(std::move(byName.photos), std::move(leftOut), RunTarget{.model = model});
  // The other paths may be folders: they are looked at by the walk, while
  // the screen shows the photos counted so far and that it is still looking.
  if (events_.onLookingThrough) events_.onLookingThrough(static_cast<int>(byName.photos.size()));
  toolkit::startTask(
      [this, paths, model, leftOut] { return lookThroughThenRun(paths, model, leftOut); });
}

toolkit::Task<void> RunController::lookThroughThenRun(QStringList paths, QString model,
                                                      QList<LeftOut> leftOut) {
  const toolkit::Lifetime alive = lifetime_.lifetime();
  walkStop_ = std::make_shared<std::atomic<bool>>(false);
  const GivenPaths given{std::move(paths), walkStop_};
  CollectedPhotos collected;
  bool noThread = false;
  try {
    collected = co_await setup_.walk(given);
  } catch (const std::system_error&) {
    noThread = true;
  }
  // Stopped (the window is closing, or "Stop"): nothing starts.
  if (given.stop->load() || !alive.isAlive()) co_return;
  if (noThread) {
    // Walking here would hold the window for as long as the folders take:
    // the paths fail as a whole, and nothing of them runs.
    const PathsByName byName = sortByName(given.paths);
    RunReport report =
        RunReport::notLookedThrough(byName.others, static_cast<int>(byName.photos.size()),
                                    QStringLiteral("no thread could be started"));
    report.leftOut = std::move(leftOut);
    if (events_.onRunEnded) events_.onRunEnded(std::move(report));
    co_return;
  }
  for (const QString& missing : collected.missing)
    leftOut << LeftOut{.path = missing, .why = LeftOut::Why::notThere};
  leftOut += collected.leftOut;
  run(std::move(collected.photos), std::move(leftOut), RunTarget{.model = std::move(model)});
}

void RunController::run(QList<toolkit::File> photos, QList<LeftOut> leftOut, RunTarget target) {
  toolkit::startTask([this, photos = std::move(photos), leftOut = std::move(leftOut),
                      target = std::move(target)]() mutable {
    return runPhotos(std::move(photos), std::move(leftOut), std::move(target));
  });
}

toolkit::Task<void> RunController::runPhotos(PhotoQueue photos, QList<LeftOut> leftOut,
                                             RunTarget target) {
  // The run may outlive the controller: after its first wait it touches the
  // controller only after asking the controller's lifetime.
  const toolkit::Lifetime alive = lifetime_.lifetime();
  const auto stop = std::make_shared<BatchStop>();
  stop_ = stop;
  const int photoCount = static_cast<int>(photos.size());
  if (events_.onRunStarted) events_.onRunStarted(photoCount, target);
  const int bound = setup_.bound();
  BatchOptions options{.tools = setup_.tools(bound),
                       .model = target.model,
                       .bound = bound,
                       .stop = stop,
                       .hooks = hooksFor(target)};
  const BatchOutcome outcome = co_await runBatch(std::move(photos), std::move(options));
  if (!alive.isAlive()) co_return;
  if (stop_ == stop) stop_.reset();
  RunReport report = RunReport::of(outcome, photoCount);
  report.leftOut = std::move(leftOut);
  if (events_.onRunEnded) events_.onRunEnded(std::move(report));
}

BatchHooks RunController::hooksFor(const RunTarget& target) {
  const toolkit::Lifetime alive = lifetime_.lifetime();
  // Each hook asks the controller's lifetime first: the run may outlive it.
  const auto told = [this, alive](auto RunEvents::*event) {
    return alive.isAlive() && static_cast<bool>(events_.*event);
  };
  return {.onRemaining =
              [this, told](int remaining) {
                if (told(&RunEvents::onRemaining)) events_.onRemaining(remaining);
              },
          .onFetchingModel =
              [this, told, model = target.model](bool fetching) {
                if (told(&RunEvents::onFetchingModel))
                  events_.onFetchingModel(fetching ? model : QString());
              },
          .onStartingTools =
              [this, told](bool starting) {
                if (told(&RunEvents::onStartingTools)) events_.onStartingTools(starting);
              },
          .onCollected =
              [this, told, target](const PhotoOutcome& photo) {
                if (told(&RunEvents::onCollected)) events_.onCollected(photo, target);
              }};
}

void RunController::stopLookingThrough() {
  if (walkStop_) walkStop_->store(true);
}

bool RunController::endRunning() {
  if (!stop_) return false;
  stop_->endRunning();
  return true;
}
