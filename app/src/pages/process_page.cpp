#include "app/src/pages/process_page.h"

#include "app/appearance/widgets/zr_dark_mode_toggle_button.h"
#include "app/src/batch/process_models.h"
#include "app/src/pages/drop_intake.h"
#include "app/src/pages/results_panel.h"
#include "app/src/pages/run_outcome_panels.h"
#include "app/src/process/image_filter.h"
#include "app/widgets/header_icon.h"
#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/zr_app_bar.h"
#include "app/widgets/zr_border_container.h"
#include "app/widgets/zr_scaffold.h"
#include "app/widgets/zr_text.h"
#include "toolkit/engine/engine.h"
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
#include "toolkit/plugins/open_requests.h"
#include "toolkit/plugins/url_launcher.h"

#include <QFileInfo>
#include <QUrl>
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

void ProcessPageState::initState() {
  runs_ = std::make_unique<RunController>(runEvents(), RunSetup::window(widget().warm));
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

RunEvents ProcessPageState::runEvents() {
  // The controller goes with this state, which is disposed of a little
  // before: nothing is told to a disposed page.
  const auto whileMounted = [alive = lifetime()](auto handler) {
    return [alive, handler](auto&&... event) {
      if (alive.isAlive()) handler(std::forward<decltype(event)>(event)...);
    };
  };
  return {
      .onLookingThrough = whileMounted([this](int counted) { ON_LookingThrough(counted); }),
      .onRunStarted = whileMounted(
          [this](int photos, const RunTarget& target) { ON_RunStarted(photos, target); }),
      .onRemaining =
          whileMounted([this](int remaining) { setState([&] { remainingCount = remaining; }); }),
      .onFetchingModel =
          whileMounted([this](const QString& model) { setState([&] { fetchingModel = model; }); }),
      .onStartingTools =
          whileMounted([this](bool starting) { setState([&] { startingTools = starting; }); }),
      .onCollected = whileMounted([this](const PhotoOutcome& photo, const RunTarget& target) {
        if (target.tile) return ON_TriedResult(*target.tile, photo, target.model);
        ON_ResultCollected(photo, target.model, photo.place());
      }),
      .onRunEnded = whileMounted([this](RunReport report) { ON_RunEnded(std::move(report)); })};
}

void ProcessPageState::ON_DragDone(const QStringList& dropped) {
  DropIntake::CleanedDrop drop = DropIntake::cleanPaths(dropped);
  runs_->takePaths(drop.paths, selectedModel, std::move(drop.notHere));
}

void ProcessPageState::ON_DragRefused() {
  if (isIdle() || dragRefused) return;
  setState([&] { dragRefused = true; });
}

void ProcessPageState::ON_PathsGiven(const QStringList& paths) {
  if (!isIdle()) return;
  runs_->takePaths(paths, selectedModel);
}

void ProcessPageState::ON_LookingThrough(int counted) {
  // The zone shows the photos counted so far and that it is still looking.
  setState([&] { becomeBusy(true, counted); });
}

void ProcessPageState::becomeBusy(bool walking, int count) {
  walkingFolders = walking;
  remainingCount = count;
  lastRun.reset();
  showingFailures = false;
  lastTry_.reset();
}

void ProcessPageState::ON_RunStarted(int photos, const RunTarget& target) {
  setState([&] {
    becomeBusy(false, photos);
    if (target.tile) lastTry_ = TileTry{*target.tile, target.model};
  });
  // A try adds no tile: its result goes to the tile it was tried on.
  if (!target.tile) results.startRun();
}

void ProcessPageState::ON_RunEnded(RunReport report) {
  // Whoever asked to quit meant it: with nothing running any more, the
  // question has its answer.
  const bool quit = quitting || askingToQuit;
  setState([&] {
    lastRun = std::move(report);
    lastRun->doubtful = results.doubtfulOf(lastTry_);
    lastRun->stoppedByPerson = stopping;
    walkingFolders = false;
    remainingCount = 0;
    fetchingModel.clear();
    startingTools = false;
    stopping = false;
    dragRefused = false;
    askingToQuit = false;
  });
  if (quit) toolkit::startTask([] { return toolkit::WindowManager::closeWithoutAsking(); });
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
  // ON_PathsGiven() tests for idleness again, because a run may have started while the chooser was
  // open.
  if (alive.isAlive() && !chosen.isEmpty()) ON_PathsGiven(chosen);
}

void ProcessPageState::ON_ChooseFolder() {
  if (!isIdle()) return;
  const toolkit::Lifetime alive = lifetime();
  const QString chosen =
      toolkit::Engine::current().plugins().fileSelector().directory(QStringLiteral("Add Folder"));
  if (alive.isAlive() && !chosen.isEmpty()) ON_PathsGiven({chosen});
}

void ProcessPageState::doProcess(QList<toolkit::File> photos, QList<LeftOut> leftOut) {
  runs_->run(std::move(photos), std::move(leftOut), RunTarget{.model = selectedModel});
}

void ProcessPageState::ON_TryModel(quint64 id, const QString& model) {
  const GridEntry* entry = results.find(id);
  if (!isIdle() || !entry || !isProcessModel(model)) return;
  runs_->run({toolkit::File(entry->photo())}, {}, RunTarget{.model = model, .tile = id});
}

void ProcessPageState::ON_ShowModelResult(quint64 id, const QString& model) {
  results.showResultOf(id, model);
}

bool ProcessPageState::notAllowedExtension(const QString& path) {
  return ImageFilter::notAllowedExtension(path);
}

bool ProcessPageState::ON_CloseRequested() {
  // Nothing has run yet while folders are walked: the walk ends, the window
  // closes.
  if (!runs_->running()) {
    runs_->stopLookingThrough();
    return true;
  }
  setState([&] { askingToQuit = true; });
  return false;
}

void ProcessPageState::ON_KeepWorking() {
  setState([&] { askingToQuit = false; });
}

void ProcessPageState::ON_EndedFromOutside() {
  runs_->stopLookingThrough();
  ON_StopAndQuit();
}

void ProcessPageState::ON_StopAndQuit() {
  if (!runs_->running()) {
    toolkit::startTask([] { return toolkit::WindowManager::closeWithoutAsking(); });
    return;
  }
  setState([&] { quitting = true; });
  runs_->endRunning();
}

void ProcessPageState::ON_Stop() {
  if (runs_->running()) {
    setState([&] { stopping = true; });
    runs_->endRunning();
    return;
  }
  if (!walkingFolders) return;
  runs_->stopLookingThrough();
  setState([&] {
    walkingFolders = false;
    remainingCount = 0;
    dragRefused = false;
  });
}

// The failure list and the results grid share one place, so opening one closes the other; closing
// one leaves the other as it was.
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
  results.clear();
}

void ProcessPageState::ON_ResultsChanged() {
  setState([&] {
    if (lastRun) lastRun->doubtful = results.doubtfulOf(lastTry_);
  });
}

void ProcessPageState::ON_ResultCollected(const PhotoOutcome& outcome, const QString& model,
                                          qsizetype place) {
  results.addCollected(outcome, model, place);
}

void ProcessPageState::ON_TriedResult(quint64 id, const PhotoOutcome& outcome,
                                      const QString& model) {
  results.showTried({.tile = id, .model = model}, outcome);
}

void ProcessPageState::ON_TogglePhoto(quint64 id) {
  results.togglePhoto(id);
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

WidgetRef ProcessPageState::build(toolkit::BuildContext& context) {
  // The host's commands for adding files are available exactly when a drop is.
  toolkit::OpenRequests::setAccepting(isIdle());
  results.allowTrying(isIdle());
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

// The text of the zone, from the photos left. During a walk with 3 photos already known by name it
// reads "3 Images left to process..."; "Looking for photos..." appears only while none is counted.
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
                 return results.tileAt(scheme, index);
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
