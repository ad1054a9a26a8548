#include "app/src/pages/results_controller.h"

#include <QGuiApplication>
#include <cmath>
#include <utility>

#include "app/src/results/file_actions.h"

namespace {

// The longest side of a tile's picture, logical pixels.
constexpr double kThumbnailSide = 120;

ModelResult resultOf(const PhotoOutcome& outcome, const QString& model) {
  ModelResult result{.model = model};
  if (const toolkit::File* cutout = outcome.result()) result.cutout = cutout->path();
  if (!outcome.succeeded()) result.failure = outcome.text();
  return result;
}

}  // namespace

ResultsController::ResultsController(ResultsHooks hooks)
    : hooks_(std::move(hooks)),
      tiles_(ResultTileActions{
          .open = onFileOf(FileActions::open, false),
          .togglePhoto = [this](quint64 id) { togglePhoto(id); },
          .showInFolder = onFileOf(FileActions::showInFolder, false),
          .openPhoto = onFileOf(FileActions::open, true),
          .copyPath = onFileOf(FileActions::copyPath, false),
          .tryModel =
              [this](quint64 id, const QString& model) {
                if (hooks_.tryModel) hooks_.tryModel(id, model);
              },
          .showResult = [this](quint64 id, const QString& model) { showResultOf(id, model); }}),
      thumbnails_(std::make_unique<ThumbnailMaker>(
          [this](Thumbnail made) { thumbnailMade(std::move(made)); })) {}

std::function<void(quint64)> ResultsController::onFileOf(void (*action)(const QString&),
                                                         bool photo) {
  return [this, action, photo](quint64 id) {
    const GridEntry* entry = grid_.find(id);
    if (!entry) return;
    action(photo || entry->cutout().isEmpty() ? entry->photo() : entry->cutout());
  };
}

void ResultsController::startRun() {
  grid_.startRun();
}

quint64 ResultsController::addCollected(const PhotoOutcome& outcome, const QString& model,
                                        qsizetype place) {
  const quint64 id = grid_.add(GridEntry(place, outcome.source().path(), resultOf(outcome, model)));
  const GridEntry& entry = *grid_.find(id);
  if (!entry.cutout().isEmpty()) requestThumbnail(entry, Image::cutout);
  changed();
  return id;
}

bool ResultsController::showTried(const TileTry& tried, const PhotoOutcome& outcome) {
  GridEntry* entry = grid_.find(tried.tile);
  if (!entry) return false;  // cleared meanwhile
  entry->show(resultOf(outcome, tried.model));
  changed();
  if (!entry->cutout().isEmpty()) requestThumbnail(*entry, Image::cutout);
  return true;
}

void ResultsController::togglePhoto(quint64 id) {
  GridEntry* entry = grid_.find(id);
  if (!entry || !entry->togglePhoto()) return;
  changed();
  if (entry->showingPhoto() && !entry->photoRead()) requestThumbnail(*entry, Image::photo);
}

void ResultsController::showResultOf(quint64 id, const QString& model) {
  GridEntry* entry = grid_.find(id);
  if (!entry) return;
  entry->switchTo(model);
  changed();
}

void ResultsController::clear() {
  thumbnails_->dropQueued();
  asked_.clear();
  tiles_.forgetAll();
  grid_.clear();
  changed();
}

int ResultsController::doubtfulOf(const std::optional<TileTry>& tried) const {
  if (!tried) return grid_.doubtfulInLastRun();
  const GridEntry* entry = grid_.find(tried->tile);
  return entry && entry->model() == tried->model && entry->doubtful() ? 1 : 0;
}

toolkit::WidgetRef ResultsController::tileAt(const toolkit::ColorScheme& colors, int index) {
  return tiles_.tileOf(colors, grid_.at(index));
}

void ResultsController::requestThumbnail(const GridEntry& entry, Image image) {
  const double ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  const quint64 request = nextRequest_++;
  asked_[request] = {.entry = entry.id(), .image = image};
  thumbnails_->request({.id = request,
                        .path = image == Image::photo ? entry.photo() : entry.cutout(),
                        .side = static_cast<int>(std::lround(kThumbnailSide * ratio)),
                        .judge = image == Image::cutout});
}

void ResultsController::thumbnailMade(Thumbnail made) {
  const auto asked = asked_.find(made.id);
  if (asked == asked_.end()) return;  // cleared meanwhile
  const Asked wanted = asked->second;
  asked_.erase(asked);
  GridEntry* entry = grid_.find(wanted.entry);
  if (!entry) return;
  if (wanted.image == Image::photo) {
    entry->takePhotoThumbnail(std::move(made.image));
  } else {
    // The cut-out may be that of a result no longer shown.
    entry->takeThumbnail(made.path, std::move(made.image), made.doubt.value_or(CutoutDoubt::none));
  }
  changed();
}

void ResultsController::changed() const {
  if (hooks_.onChanged) hooks_.onChanged();
}
