#include "app/src/results/grid_results.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

ModelResult GridEntry::takeShown() {
  return {.model = std::move(model),
          .cutout = std::move(cutout),
          .failure = std::exchange(failure, std::nullopt),
          .cutoutThumbnail = std::exchange(cutoutThumbnail, QImage()),
          .cutoutRead = std::exchange(cutoutRead, false),
          .doubt = std::exchange(doubt, CutoutDoubt::none)};
}

void GridEntry::putShown(ModelResult result) {
  model = std::move(result.model);
  cutout = std::move(result.cutout);
  failure = std::move(result.failure);
  cutoutThumbnail = std::move(result.cutoutThumbnail);
  cutoutRead = result.cutoutRead;
  doubt = result.doubt;
  showingPhoto = false;
  ++version;
}

void GridEntry::show(ModelResult result) {
  std::erase_if(otherResults, [&](const ModelResult& kept) { return kept.model == result.model; });
  if (model != result.model) otherResults.push_back(takeShown());
  putShown(std::move(result));
}

bool GridEntry::switchTo(const QString& wanted) {
  const auto kept = std::find_if(otherResults.begin(), otherResults.end(),
                                 [&](const ModelResult& result) { return result.model == wanted; });
  if (kept == otherResults.end()) return false;
  ModelResult chosen = std::move(*kept);
  *kept = takeShown();
  putShown(std::move(chosen));
  return true;
}

bool GridEntry::takeThumbnail(const QString& of, QImage image, CutoutDoubt judged) {
  if (of == cutout) {
    cutoutThumbnail = std::move(image);
    cutoutRead = true;
    doubt = judged;
    ++version;
    return true;
  }
  for (ModelResult& kept : otherResults) {
    if (kept.cutout != of) continue;
    kept.cutoutThumbnail = std::move(image);
    kept.cutoutRead = true;
    kept.doubt = judged;
    return true;
  }
  return false;
}

void GridResults::startRun() {
  // A run that brought nothing leaves no trace.
  if (!runs_.empty() && runs_.back().empty()) return;
  runs_.emplace_back();
}

quint64 GridResults::add(GridEntry entry) {
  if (runs_.empty()) runs_.emplace_back();
  std::vector<GridEntry>& run = runs_.back();
  const quint64 id = nextId_++;
  entry.id = id;
  // Photos mostly end in their order: the search is short from the back.
  auto at = run.end();
  while (at != run.begin() && std::prev(at)->place > entry.place) --at;
  at = run.insert(at, std::move(entry));
  for (auto moved = at; moved != run.end(); ++moved)
    places_[moved->id] = {runs_.size() - 1, static_cast<std::size_t>(moved - run.begin())};
  ++count_;
  return id;
}

void GridResults::clear() {
  runs_.clear();
  places_.clear();
  count_ = 0;
}

const GridEntry& GridResults::at(int index) const {
  if (index < 0 || index >= count_) throw std::out_of_range("no result at that place");
  auto at = static_cast<std::size_t>(index);
  for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
    if (at < run->size()) return (*run)[at];
    at -= run->size();
  }
  throw std::out_of_range("no result at that place");
}

GridEntry* GridResults::find(quint64 id) {
  const auto found = places_.find(id);
  if (found == places_.end()) return nullptr;
  return &runs_[found->second.run][found->second.at];
}

int GridResults::doubtfulInLastRun() const {
  if (runs_.empty()) return 0;
  int doubtful = 0;
  for (const GridEntry& entry : runs_.back()) doubtful += entry.doubtful() ? 1 : 0;
  return doubtful;
}
