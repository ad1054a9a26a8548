#include "app/src/results/grid_results.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

GridEntry::GridEntry(qsizetype place, QString photo, ModelResult first)
    : place_(place), photo_(std::move(photo)) {
  results_.push_back(std::move(first));
}

bool GridEntry::hasResultOf(const QString& wanted) const {
  return std::any_of(results_.begin(), results_.end(),
                     [&](const ModelResult& result) { return result.model == wanted; });
}

void GridEntry::show(ModelResult result) {
  const auto same = std::find_if(results_.begin(), results_.end(), [&](const ModelResult& kept) {
    return kept.model == result.model;
  });
  if (same == results_.end()) {
    results_.push_back(std::move(result));
    shown_ = results_.size() - 1;
  } else {
    *same = std::move(result);
    shown_ = static_cast<std::size_t>(same - results_.begin());
  }
  showingPhoto_ = false;
  ++version_;
}

bool GridEntry::switchTo(const QString& wanted) {
  const auto kept = std::find_if(results_.begin(), results_.end(),
                                 [&](const ModelResult& result) { return result.model == wanted; });
  // The shown one is no kept result to switch to.
  if (kept == results_.end() || kept - results_.begin() == static_cast<std::ptrdiff_t>(shown_))
    return false;
  shown_ = static_cast<std::size_t>(kept - results_.begin());
  showingPhoto_ = false;
  ++version_;
  return true;
}

bool GridEntry::takeThumbnail(const QString& of, QImage image, CutoutDoubt judged) {
  const auto owner = std::find_if(results_.begin(), results_.end(),
                                  [&](const ModelResult& result) { return result.cutout == of; });
  if (owner == results_.end()) return false;
  owner->cutoutThumbnail = std::move(image);
  owner->cutoutRead = true;
  owner->doubt = judged;
  // A kept result's thumbnail shows nowhere yet.
  if (owner - results_.begin() == static_cast<std::ptrdiff_t>(shown_)) ++version_;
  return true;
}

void GridEntry::takePhotoThumbnail(QImage image) {
  photoThumbnail_ = std::move(image);
  photoRead_ = true;
  ++version_;
}

bool GridEntry::togglePhoto() {
  if (cutout().isEmpty()) return false;
  showingPhoto_ = !showingPhoto_;
  ++version_;
  return true;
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
  entry.id_ = id;
  // Photos mostly end in their order: the search is short from the back.
  auto at = run.end();
  while (at != run.begin() && std::prev(at)->place() > entry.place()) --at;
  at = run.insert(at, std::move(entry));
  for (auto moved = at; moved != run.end(); ++moved)
    places_[moved->id()] = {runs_.size() - 1, static_cast<std::size_t>(moved - run.begin())};
  ++count_;
  return id;
}

// `nextId_` goes on counting, so an id from before the clear finds nothing instead of a newer
// entry.
void GridResults::clear() {
  runs_.clear();
  places_.clear();
  count_ = 0;
}

// Walks the runs from the newest, taking off the size of each one passed. With an older run of
// three and a newest of two, index 3 becomes 1 in the older run, its second entry.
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
  return const_cast<GridEntry*>(std::as_const(*this).find(id));
}

const GridEntry* GridResults::find(quint64 id) const {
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
