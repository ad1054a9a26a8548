#include "app/src/pages/process_page.h"

#include "app/appearance/widgets/zr_dark_mode_toggle_button.h"
#include "app/src/batch/batch_bound.h"
#include "app/src/batch/batch_tools.h"
#include "app/src/batch/photo_collector.h"
#include "app/src/batch/process_models.h"
#include "app/src/pages/drop_intake.h"
#include "app/src/pages/results_panel.h"
#include "app/src/pages/run_outcome_panels.h"
#include "app/src/process/image_filter.h"
#include "app/src/results/file_actions.h"
#include "app/widgets/header_icon.h"
#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/zr_app_bar.h"
#include "app/widgets/zr_border_container.h"
#include "app/widgets/zr_scaffold.h"
#include "app/widgets/zr_text.h"
#include "toolkit/engine/engine.h"
#include "toolkit/foundation/console.h"
#include "toolkit/foundation/worker.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/material/dropdown_button.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/keyboard_shortcut.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/plugins/clipboard.h"
#include "toolkit/plugins/engine_plugins.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/plugins/open_requests.h"
#include "toolkit/plugins/url_launcher.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>
#include <cmath>
#include <system_error>
#include <utility>

using toolkit::WidgetRef;

std::unique_ptr<toolkit::State> ProcessPage::createState() const {
  return std::make_unique<ProcessPageState>();
}

void ProcessPageState::ON_ModelChanged(const std::optional<QString>& value) {
  setState([&] {
    if (value) selectedModel = *value;
  });
}

void ProcessPageState::ON_DragEntered() {
  setState([&] { isDragging = true; });
}

void ProcessPageState::ON_DragExited() {
  setState([&] { isDragging = false; });
}

namespace {

// The longest side of a tile's picture, logical pixels.
constexpr double kThumbnailSide = 120;

// What a tile tells of a photo that did not get its whole result.
std::optional<QString> failureOf(const PhotoOutcome& outcome) {
  if (outcome.succeeded()) return std::nullopt;
  return outcome.text();
}

}  // namespace

void ProcessPageState::initState() {
  const auto withEntry = [this](void (*action)(const QString&), bool photo) {
    return [this, action, photo](quint64 id) {
      const GridEntry* entry = results.find(id);
      if (!entry) return;
      action(photo || entry->cutout.isEmpty() ? entry->photo : entry->cutout);
    };
  };
  tiles_ = std::make_unique<ResultTiles>(ResultTileActions{
      .open = withEntry(FileActions::open, false),
      .togglePhoto = [this](quint64 id) { ON_TogglePhoto(id); },
      .showInFolder = withEntry(FileActions::showInFolder, false),
      .openPhoto = withEntry(FileActions::open, true),
      .copyPath = withEntry(FileActions::copyPath, false),
      .tryModel = [this](quint64 id, const QString& model) { ON_TryModel(id, model); },
      .showResult = [this](quint64 id, const QString& model) { ON_ShowModelResult(id, model); }});
  thumbnails_ = std::make_unique<ThumbnailMaker>(
      [this](Thumbnail made) { ON_ThumbnailMade(std::move(made)); });
  // The guard goes with this state: the window manager holds it weakly.
  closeGuard_ = toolkit::WindowManager::guardClose([this] { return ON_CloseRequested(); },
                                                   [this] { ON_EndedFromOutside(); });
  toolkit::OpenRequests::listen(lifetime(), [this](const toolkit::OpenRequest& request) {
    switch (request.kind) {
      case toolkit::OpenRequest::Kind::paths:
        return ON_PathsGiven(request.paths);
      case toolkit::OpenRequest::Kind::chooseFiles:
        return ON_ChoosePhotos();
      case toolkit::OpenRequest::Kind::chooseFolder:
        return ON_ChooseFolder();
    }
  });
}

void ProcessPageState::ON_DragDone(const QStringList& dropped) {
  DropIntake::CleanedDrop drop = DropIntake::cleanPaths(dropped);
  takePaths(drop.paths, std::move(drop.notHere));
}

void ProcessPageState::ON_DragRefused() {
  if (isIdle() || dragRefused) return;
  setState([&] { dragRefused = true; });
}

void ProcessPageState::ON_PathsGiven(const QStringList& paths) {
  if (!isIdle()) return;
  takePaths(paths);
}

namespace {

// What a walk on a worker is handed: the paths and the flag that ends it.
struct GivenPaths {
  QStringList paths;
  std::shared_ptr<const std::atomic<bool>> stop;
};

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

// How many photos the window's runs take at once: CUTWELL_JOBS, else the
// Settings menu's "Photos at once", else automatic. A variable that holds no
// usable count is passed over with a line on the console.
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

void ProcessPageState::takePaths(const QStringList& paths, QList<LeftOut> leftOut) {
  PathsByName byName = sortByName(paths);
  if (byName.others.isEmpty()) return startRun(std::move(byName.photos), std::move(leftOut));
  // The other paths may be folders: they are looked at on a worker, while the
  // zone shows the photos counted so far and that it is still looking.
  setState([&] {
    walkingFolders = true;
    remainingCount = static_cast<int>(byName.photos.size());
    lastRun.reset();
    showingFailures = false;
  });
  toolkit::startTask([this, paths, leftOut] { return walkThenRun(paths, leftOut); });
}

toolkit::Task<void> ProcessPageState::walkThenRun(QStringList paths, QList<LeftOut> leftOut) {
  const toolkit::Lifetime alive = lifetime();
  walkStop_ = std::make_shared<std::atomic<bool>>(false);
  const GivenPaths given{std::move(paths), walkStop_};
  CollectedPhotos collected;
  bool noThread = false;
  try {
    collected = co_await toolkit::runInWorker(collectGivenPhotos, given);
  } catch (const std::system_error&) {
    noThread = true;
  }
  // Stopped (the window is closing, or "Stop"): nothing starts.
  if (given.stop->load() || !alive.isAlive()) co_return;
  if (noThread) {
    // Walking here would hold the window for as long as the folders take:
    // the drop fails as a whole, and nothing of it runs.
    const PathsByName byName = sortByName(given.paths);
    setState([&] {
      walkingFolders = false;
      remainingCount = 0;
      dragRefused = false;
      lastRun = RunReport::notLookedThrough(byName.others, static_cast<int>(byName.photos.size()),
                                            QStringLiteral("no thread could be started"));
      lastRun->leftOut = std::move(leftOut);
    });
    co_return;
  }
  setState([&] { walkingFolders = false; });
  for (const QString& missing : collected.missing)
    leftOut << LeftOut{.path = missing, .why = LeftOut::Why::notThere};
  leftOut += collected.leftOut;
  startRun(std::move(collected.photos), std::move(leftOut));
}

bool ProcessPageState::isIdle() const {
  return remainingCount == 0 && !walkingFolders;
}

void ProcessPageState::ON_ChoosePhotos() {
  if (!isIdle()) return;
  const QString filter =
      QStringLiteral("Images (%1)").arg(ImageFilter::namePatterns().join(QLatin1Char(' ')));
  // The chooser runs a nested event loop; the page may be gone after it.
  const toolkit::Lifetime alive = lifetime();
  const QStringList chosen = toolkit::Engine::current().plugins().fileSelector().openFiles(
      QStringLiteral("Add Photos"), {filter});
  if (alive.isAlive() && !chosen.isEmpty()) ON_PathsGiven(chosen);
}

void ProcessPageState::ON_ChooseFolder() {
  if (!isIdle()) return;
  const toolkit::Lifetime alive = lifetime();
  const QString chosen =
      toolkit::Engine::current().plugins().fileSelector().directory(QStringLiteral("Add Folder"));
  if (alive.isAlive() && !chosen.isEmpty()) ON_PathsGiven({chosen});
}

void ProcessPageState::startRun(QList<toolkit::File> photos, QList<LeftOut> leftOut,
                                std::optional<std::pair<quint64, QString>> trial) {
  setState([&] {
    remainingCount = static_cast<int>(photos.size());
    leftOutOfRun_ = std::move(leftOut);
    queue = std::move(photos);
    lastRun.reset();
    showingFailures = false;
    lastTry_ = trial;
  });
  toolkit::startTask(
      [this, trial] { return trial ? runQueue(trial->second, trial->first) : doProcess(); });
}

void ProcessPageState::ON_TryModel(quint64 id, const QString& model) {
  const GridEntry* entry = results.find(id);
  if (!isIdle() || !entry || !isProcessModel(model)) return;
  startRun({toolkit::File(entry->photo)}, {}, std::make_pair(id, model));
}

void ProcessPageState::ON_ShowModelResult(quint64 id, const QString& model) {
  GridEntry* entry = results.find(id);
  if (!entry) return;
  setState([&] {
    if (!entry->switchTo(model)) return;
    if (lastRun) lastRun->doubtful = doubtfulOfLastRun();
  });
}

bool ProcessPageState::notAllowedExtension(const QString& path) {
  return ImageFilter::notAllowedExtension(path);
}

void ProcessPageState::stopWalking() {
  if (walkStop_) walkStop_->store(true);
}

bool ProcessPageState::ON_CloseRequested() {
  // Nothing has run yet while folders are walked: the walk ends, the window
  // closes.
  if (!stop_) {
    stopWalking();
    return true;
  }
  setState([&] { askingToQuit = true; });
  return false;
}

void ProcessPageState::ON_KeepWorking() {
  setState([&] { askingToQuit = false; });
}

void ProcessPageState::ON_EndedFromOutside() {
  stopWalking();
  ON_StopAndQuit();
}

void ProcessPageState::ON_StopAndQuit() {
  if (!stop_) {
    toolkit::startTask([] { return toolkit::WindowManager::closeWithoutAsking(); });
    return;
  }
  setState([&] { quitting = true; });
  stop_->endRunning();
}

void ProcessPageState::ON_Stop() {
  if (stop_) {
    setState([&] { stopping = true; });
    stop_->endRunning();
    return;
  }
  if (!walkingFolders) return;
  stopWalking();
  setState([&] {
    walkingFolders = false;
    remainingCount = 0;
    dragRefused = false;
  });
}

void ProcessPageState::ON_ShowFailures(bool shown) {
  setState([&] {
    showingFailures = shown;
    if (shown) showingResults = false;
  });
}

void ProcessPageState::ON_ShowResults(bool shown) {
  setState([&] {
    showingResults = shown;
    if (shown) showingFailures = false;
  });
}

void ProcessPageState::ON_ClearResults() {
  thumbnails_->dropQueued();
  tiles_->forgetAll();
  setState([&] {
    results.clear();
    if (lastRun) lastRun->doubtful = 0;
  });
}

void ProcessPageState::requestThumbnail(const GridEntry& entry, bool ofPhoto) {
  const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  // The request's id tells the entry and which of its images it is.
  thumbnails_->request({.id = entry.id * 2 + (ofPhoto ? 1 : 0),
                        .path = ofPhoto ? entry.photo : entry.cutout,
                        .side = static_cast<int>(std::lround(kThumbnailSide * ratio)),
                        .judge = !ofPhoto});
}

void ProcessPageState::ON_ResultCollected(const PhotoOutcome& outcome, const QString& model,
                                          qsizetype place) {
  GridEntry entry{.place = place,
                  .photo = outcome.source().path(),
                  .model = model,
                  .failure = failureOf(outcome)};
  if (const toolkit::File* cutout = outcome.result()) entry.cutout = cutout->path();
  const quint64 id = results.add(std::move(entry));
  if (outcome.result()) requestThumbnail(*results.find(id), false);
  setState([] {});
}

void ProcessPageState::ON_TriedResult(quint64 id, const PhotoOutcome& outcome,
                                      const QString& model) {
  GridEntry* entry = results.find(id);
  if (!entry) return;  // cleared meanwhile
  ModelResult result{.model = model, .failure = failureOf(outcome)};
  if (const toolkit::File* cutout = outcome.result()) result.cutout = cutout->path();
  setState([&] { entry->show(std::move(result)); });
  if (!entry->cutout.isEmpty()) requestThumbnail(*entry, false);
}

void ProcessPageState::ON_ThumbnailMade(Thumbnail made) {
  GridEntry* entry = results.find(made.id / 2);
  if (!entry) return;  // cleared meanwhile
  const bool ofPhoto = made.id % 2 == 1;
  setState([&] {
    if (ofPhoto) {
      ++entry->version;
      entry->photoThumbnail = std::move(made.image);
      entry->photoRead = true;
      return;
    }
    // The cut-out may be that of a result no longer shown.
    entry->takeThumbnail(made.path, std::move(made.image), made.doubt.value_or(CutoutDoubt::none));
    if (lastRun) lastRun->doubtful = doubtfulOfLastRun();
  });
}

int ProcessPageState::doubtfulOfLastRun() {
  if (!lastTry_) return results.doubtfulInLastRun();
  const GridEntry* entry = results.find(lastTry_->first);
  return entry && entry->model == lastTry_->second && entry->doubtful() ? 1 : 0;
}

void ProcessPageState::ON_TogglePhoto(quint64 id) {
  GridEntry* entry = results.find(id);
  if (!entry || entry->cutout.isEmpty()) return;
  setState([&] {
    entry->showingPhoto = !entry->showingPhoto;
    ++entry->version;
  });
  if (entry->showingPhoto && !entry->photoRead) requestThumbnail(*entry, true);
}

void ProcessPageState::ON_OpenResultFolder() {
  if (!lastRun || lastRun->resultFolders.isEmpty()) return;
  const QString url = QUrl::fromLocalFile(lastRun->folderToOpen()).toString();
  toolkit::startTask(
      [url]() -> toolkit::Task<void> { co_await toolkit::UrlLauncher::launchUrl(url); });
}

void ProcessPageState::ON_CopyFailures() {
  if (lastRun) toolkit::Clipboard::setText(lastRun->failureList());
}

toolkit::Task<void> ProcessPageState::doProcess() {
  return runQueue(selectedModel, std::nullopt);
}

toolkit::Task<void> ProcessPageState::runQueue(QString model, std::optional<quint64> into) {
  // The run may outlive the page: after the first wait it touches the page
  // only after asking the page's lifetime. It owns its photos: the page's
  // queue is read here once and handed over.
  const toolkit::Lifetime alive = lifetime();
  const auto stop = std::make_shared<BatchStop>();
  stop_ = stop;
  PhotoQueue photos = std::exchange(queue, {});
  const int photoCount = static_cast<int>(photos.size());
  const int bound = windowBound();
  // A try adds no tile: its result goes to the tile it was tried on.
  if (!into) results.startRun();
  BatchOptions options{
      .tools = perPhotoChosen() ? BatchTools::perPhoto() : BatchTools::installed(bound),
      .model = model,
      .bound = bound,
      .stop = stop,
      .hooks = {.onRemaining =
                    [this, alive](int remaining) {
                      if (!alive.isAlive()) return;
                      setState([&] { remainingCount = remaining; });
                    },
                .onFetchingModel =
                    [this, alive, model](bool fetching) {
                      if (!alive.isAlive()) return;
                      setState([&] { fetchingModel = fetching ? model : QString(); });
                    },
                .onStartingTools =
                    [this, alive](bool starting) {
                      if (!alive.isAlive()) return;
                      setState([&] { startingTools = starting; });
                    },
                .onCollected =
                    [this, alive, model, into](const PhotoOutcome& photo) {
                      if (!alive.isAlive()) return;
                      if (into) return ON_TriedResult(*into, photo, model);
                      ON_ResultCollected(photo, model, photo.place());
                    }}};
  const BatchOutcome outcome = co_await runBatch(std::move(photos), std::move(options));
  if (!alive.isAlive()) co_return;
  // Whoever asked to quit meant it: with nothing running any more, the
  // question has its answer.
  const bool quit = quitting || askingToQuit;
  setState([&] {
    lastRun = RunReport::of(outcome, photoCount);
    lastRun->leftOut = leftOutOfRun_;
    lastRun->doubtful = doubtfulOfLastRun();
    lastRun->stoppedByPerson = stopping;
    fetchingModel.clear();
    startingTools = false;
    stopping = false;
    dragRefused = false;
    askingToQuit = false;
    if (stop_ == stop) stop_.reset();
  });
  if (quit) toolkit::startTask([] { return toolkit::WindowManager::closeWithoutAsking(); });
}

WidgetRef ProcessPageState::build(toolkit::BuildContext& context) {
  // The host's commands for adding files are available exactly when a drop is.
  toolkit::OpenRequests::setAccepting(isIdle());
  tiles_->allowTrying(isIdle());
  const toolkit::ColorScheme& colors = toolkit::Theme::of(context).colorScheme;
  const QString& title = widget().title;
  auto appBar = std::make_shared<ZRAppBar>(
      std::make_shared<toolkit::Row>(std::vector<WidgetRef>{
          std::make_shared<HeaderIcon>(title), std::make_shared<toolkit::SizedBox>(20.0, 0.0),
          std::make_shared<ZRText>(title)}),
      std::vector<WidgetRef>{std::make_shared<ZRDarkModeToggleButton>()});
  WidgetRef middle;
  if (askingToQuit) {
    middle = RunOutcomePanels::quitQuestion(
        colors, remainingCount, quitting, [this] { ON_KeepWorking(); },
        [this] { ON_StopAndQuit(); });
  } else if (showingResults) {
    middle = buildResults(colors);
  } else if (showingFailures && lastRun) {
    middle = RunOutcomePanels::failureList(
        colors, *lastRun, [this] { ON_CopyFailures(); }, [this] { ON_ShowFailures(false); });
  } else {
    middle = buildDropZone();
  }
  auto body = std::make_shared<toolkit::Center>(std::make_shared<toolkit::Column>(
      std::vector<WidgetRef>{buildModelChooser(), middle, buildUnderZone(colors)},
      toolkit::FlexOptions{.mainAxisAlignment = toolkit::MainAxisAlignment::center,
                           .mainAxisSize = toolkit::MainAxisSize::min}));
  // Ctrl+R shows the results grid, and gives the zone back.
  toolkit::KeyboardShortcutOptions showResults{.keys = QStringLiteral("Ctrl+R")};
  if (!askingToQuit && (showingResults || !results.empty()))
    showResults.onActivated = [this] { ON_ShowResults(!showingResults); };
  return std::make_shared<ZRScaffold>(
      appBar, std::make_shared<toolkit::KeyboardShortcut>(std::move(showResults), body));
}

WidgetRef ProcessPageState::buildModelChooser() {
  std::vector<toolkit::DropdownMenuItem<QString>> items;
  for (const auto& [name, description] : processModels()) {
    const QString text = name + QStringLiteral(": ") + description;
    items.push_back({name, std::make_shared<toolkit::Text>(text), text});
  }
  toolkit::DropdownButtonOptions<QString> chooser{
      .items = std::move(items), .value = selectedModel, .underline = false};
  if (isIdle()) {
    // The callbacks live in this state's own subtree, which goes before it does.
    chooser.onChanged = [this](const QString& value) { ON_ModelChanged(value); };
  }
  return std::make_shared<toolkit::Padding>(
      toolkit::EdgeInsets::all(20),
      std::make_shared<ZRBorderContainer>(
          QStringLiteral("AI Model"),
          std::make_shared<toolkit::DropdownButton<QString>>(std::move(chooser))));
}

WidgetRef ProcessPageState::buildDropZone() {
  const bool idle = isIdle();
  toolkit::Color box = toolkit::Colors::grey;
  toolkit::Color icon = toolkit::Colors::white;
  if (idle && isDragging) {
    box = toolkit::Colors::blue.withOpacity(0.9);
  } else if (idle) {
    box = toolkit::Colors::blue;
    icon = toolkit::Colors::white.withOpacity(0.4);
  }
  const QString status = zoneStatus();
  const bool startingLine = startingTools && !idle;

  toolkit::BoxDecoration decoration;
  decoration.color = box;
  decoration.borderRadius = toolkit::BorderRadius::circular(10);
  auto zone = std::make_shared<toolkit::Container>(
      toolkit::ContainerOptions{.decoration = decoration},
      std::make_shared<toolkit::Column>(
          std::vector<WidgetRef>{
              std::make_shared<ZRIcon>(ZRIcons::cloudUpload,
                                       ZRIconOptions{.color = icon, .size = 320}),
              std::make_shared<toolkit::Padding>(
                  toolkit::EdgeInsets::only(0, 0, 0, startingLine ? 0 : 20),
                  std::make_shared<ZRText>(status,
                                           toolkit::TextStyle{.color = toolkit::Colors::white})),
              // In the room under the status, so that the zone keeps its size.
              std::make_shared<toolkit::SizedBox>(
                  std::nullopt, startingLine ? 20.0 : 0.0,
                  startingLine
                      ? std::make_shared<ZRText>(
                            QStringLiteral("Starting rembg…"),
                            toolkit::TextStyle{.color = toolkit::Colors::white, .fontSize = 13})
                      : nullptr)},
          toolkit::FlexOptions{.mainAxisSize = toolkit::MainAxisSize::min}));

  // A click, or Enter or Space once focused, opens the file chooser: photos
  // can be added without dragging.
  toolkit::InkWellOptions tapArea{.hoverColor = toolkit::Colors::transparent,
                                  .borderRadius = toolkit::BorderRadius::circular(10)};
  if (idle) tapArea.onTap = [this] { ON_ChoosePhotos(); };
  // Esc on the busy zone does what "Stop" under it does.
  if (!idle) tapArea.onEscape = [this] { ON_Stop(); };
  return std::make_shared<toolkit::DropTarget>(
      dropOptions(), std::make_shared<toolkit::InkWell>(std::move(tapArea), zone));
}

toolkit::DropTargetOptions ProcessPageState::dropOptions() {
  return {.enabled = isIdle(),
          .onRefusedDrag = [this] { ON_DragRefused(); },
          .onDragEntered = [this] { ON_DragEntered(); },
          .onDragExited = [this] { ON_DragExited(); },
          .onDragDone = [this](const QStringList& urls) { ON_DragDone(urls); }};
}

QString ProcessPageState::zoneStatus() const {
  if (walkingFolders && remainingCount == 0) return QStringLiteral("Looking for photos...");
  if (remainingCount == 1) return QStringLiteral("1 Image left to process...");
  if (remainingCount > 1)
    return QString::number(remainingCount) + QStringLiteral(" Images left to process...");
  return QStringLiteral("Drop images here");
}

WidgetRef ProcessPageState::buildResults(const toolkit::ColorScheme& colors) {
  // While photos run the grid tells how many are left, as the zone does.
  QString status = zoneStatus();
  if (isIdle()) {
    const int count = results.count();
    status =
        count == 1 ? QStringLiteral("1 photo") : QString::number(count) + QStringLiteral(" photos");
  }
  const toolkit::ColorScheme scheme = colors;
  return ResultsPanel::grid(
      colors, {.count = results.count(),
               .status = status,
               .tileAt = [this, scheme](toolkit::BuildContext&, int index) -> WidgetRef {
                 return tiles_->tileOf(scheme, results.at(index));
               },
               .onClear = [this] { ON_ClearResults(); },
               .onClose = [this] { ON_ShowResults(false); },
               .drop = dropOptions()});
}

WidgetRef ProcessPageState::buildUnderZone(const toolkit::ColorScheme& colors) {
  std::function<void()> onStop;
  if (!stopping) onStop = [this] { ON_Stop(); };
  std::function<void()> showResults;
  if (!showingResults && !results.empty()) showResults = [this] { ON_ShowResults(true); };
  // Why a drop was refused comes before what the run is doing.
  if (dragRefused && !isIdle()) {
    return RunOutcomePanels::runningLine(colors, std::move(showResults), std::move(onStop),
                                         QStringLiteral("Busy: drop again when this run ends"));
  }
  if (!fetchingModel.isEmpty())
    return RunOutcomePanels::fetchingLine(colors, fetchingModel, std::move(onStop));
  if (!isIdle())
    return RunOutcomePanels::runningLine(colors, std::move(showResults), std::move(onStop));
  if (lastRun) {
    return RunOutcomePanels::outcomeLine(
        colors, *lastRun, [this] { ON_OpenResultFolder(); },
        showingFailures ? std::function<void()>() : [this] { ON_ShowFailures(true); },
        std::move(showResults));
  }
  return std::make_shared<toolkit::SizedBox>(0.0, 36.0);
}
