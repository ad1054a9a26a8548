#include "app/src/pages/process_page.h"

#include "app/appearance/widgets/zr_dark_mode_toggle_button.h"
#include "app/src/batch/photo_collector.h"
#include "app/src/batch/process_models.h"
#include "app/src/pages/drop_intake.h"
#include "app/src/pages/run_outcome_panels.h"
#include "app/src/process/image_filter.h"
#include "app/widgets/header_icon.h"
#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/zr_app_bar.h"
#include "app/widgets/zr_border_container.h"
#include "app/widgets/zr_scaffold.h"
#include "app/widgets/zr_text.h"
#include "toolkit/engine/engine.h"
#include "toolkit/foundation/worker.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/material/dropdown_button.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/plugins/clipboard.h"
#include "toolkit/plugins/engine_plugins.h"
#include "toolkit/plugins/native/preference_store_plugin.h"
#include "toolkit/plugins/open_requests.h"
#include "toolkit/plugins/url_launcher.h"

#include <QUrl>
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

void ProcessPageState::initState() {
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
  takePaths(DropIntake::cleanPaths(dropped));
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

}  // namespace

void ProcessPageState::takePaths(const QStringList& paths) {
  PathsByName byName = sortByName(paths);
  if (byName.others.isEmpty()) return startRun(std::move(byName.photos), 0);
  // The other paths may be folders: they are looked at on a worker, while the
  // zone shows the photos counted so far and that it is still looking.
  setState([&] {
    walkingFolders = true;
    remainingCount = static_cast<int>(byName.photos.size());
    lastRun.reset();
    showingFailures = false;
  });
  toolkit::startTask([this, paths] { return walkThenRun(paths); });
}

toolkit::Task<void> ProcessPageState::walkThenRun(QStringList paths) {
  const toolkit::Lifetime alive = lifetime();
  walkStop_ = std::make_shared<std::atomic<bool>>(false);
  const GivenPaths given{std::move(paths), walkStop_};
  CollectedPhotos collected;
  try {
    collected = co_await toolkit::runInWorker(collectGivenPhotos, given);
  } catch (const std::system_error&) {
    // No thread to be had: walked here rather than lost.
    collected = collectGivenPhotos(given);
  }
  if (given.stop->load()) co_return;  // the window is closing
  if (!alive.isAlive()) co_return;
  setState([&] { walkingFolders = false; });
  startRun(std::move(collected.photos),
           static_cast<int>(collected.missing.size() + collected.notPhotos.size()));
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

void ProcessPageState::startRun(QList<toolkit::File> photos, int leftOut) {
  setState([&] {
    remainingCount = static_cast<int>(photos.size());
    leftOutOfRun_ = leftOut;
    queue = std::move(photos);
    lastRun.reset();
    showingFailures = false;
  });
  toolkit::startTask([this] { return doProcess(); });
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

void ProcessPageState::ON_ShowFailures(bool shown) {
  setState([&] { showingFailures = shown; });
}

void ProcessPageState::ON_OpenResultFolder() {
  if (!lastRun || lastRun->resultFolders.isEmpty()) return;
  const QString url = QUrl::fromLocalFile(lastRun->resultFolders.first()).toString();
  toolkit::startTask(
      [url]() -> toolkit::Task<void> { co_await toolkit::UrlLauncher::launchUrl(url); });
}

void ProcessPageState::ON_CopyFailures() {
  if (lastRun) toolkit::Clipboard::setText(lastRun->failureList());
}

toolkit::Task<void> ProcessPageState::doProcess() {
  // The run may outlive the page: after the first wait it touches the page
  // only after asking the page's lifetime. It owns its photos: the page's
  // queue and model are read here once and handed over.
  const toolkit::Lifetime alive = lifetime();
  const auto stop = std::make_shared<BatchStop>();
  stop_ = stop;
  PhotoQueue photos = std::exchange(queue, {});
  const int photoCount = static_cast<int>(photos.size());
  const QString model = selectedModel;
  const int bound = batchBound();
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
                    }}};
  const BatchOutcome outcome = co_await runBatch(std::move(photos), std::move(options));
  if (!alive.isAlive()) co_return;
  setState([&] {
    lastRun = RunReport::of(outcome, photoCount);
    lastRun->leftOut = leftOutOfRun_;
    fetchingModel.clear();
    askingToQuit = false;
    if (stop_ == stop) stop_.reset();
  });
  if (quitting) toolkit::startTask([] { return toolkit::WindowManager::closeWithoutAsking(); });
}

WidgetRef ProcessPageState::build(toolkit::BuildContext& context) {
  // The host's commands for adding files are available exactly when a drop is.
  toolkit::OpenRequests::setAccepting(isIdle());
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
  return std::make_shared<ZRScaffold>(appBar, body);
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
  QString status = QStringLiteral("Drop images here");
  if (walkingFolders && remainingCount == 0) {
    status = QStringLiteral("Looking for photos...");
  } else if (remainingCount == 1) {
    status = QStringLiteral("1 Image left to process...");
  } else if (remainingCount > 1) {
    status = QString::number(remainingCount) + QStringLiteral(" Images left to process...");
  }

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
                  toolkit::EdgeInsets::only(0, 0, 0, 20),
                  std::make_shared<ZRText>(status,
                                           toolkit::TextStyle{.color = toolkit::Colors::white}))},
          toolkit::FlexOptions{.mainAxisSize = toolkit::MainAxisSize::min}));

  // A click, or Enter or Space once focused, opens the file chooser: photos
  // can be added without dragging.
  toolkit::InkWellOptions tapArea{.hoverColor = toolkit::Colors::transparent,
                                  .borderRadius = toolkit::BorderRadius::circular(10)};
  if (idle) tapArea.onTap = [this] { ON_ChoosePhotos(); };
  return std::make_shared<toolkit::DropTarget>(
      toolkit::DropTargetOptions{
          .enabled = idle,
          .onDragEntered = [this] { ON_DragEntered(); },
          .onDragExited = [this] { ON_DragExited(); },
          .onDragDone = [this](const QStringList& urls) { ON_DragDone(urls); }},
      std::make_shared<toolkit::InkWell>(std::move(tapArea), zone));
}

WidgetRef ProcessPageState::buildUnderZone(const toolkit::ColorScheme& colors) {
  if (!fetchingModel.isEmpty()) return RunOutcomePanels::fetchingLine(colors, fetchingModel);
  if (lastRun && remainingCount == 0) {
    return RunOutcomePanels::outcomeLine(
        colors, *lastRun, [this] { ON_OpenResultFolder(); },
        showingFailures ? std::function<void()>() : [this] { ON_ShowFailures(true); });
  }
  return std::make_shared<toolkit::SizedBox>(0.0, 36.0);
}
