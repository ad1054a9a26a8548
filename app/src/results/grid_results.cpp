#include "app/src/results/grid_results.h"

#include <stdexcept>

void GridResults::startRun() {
  // A run that brought nothing leaves no trace.
  if (!runs_.empty() && runs_.back().empty()) return;
  runs_.emplace_back();
}

quint64 GridResults::add(GridEntry entry) {
  if (runs_.empty()) runs_.emplace_back();
  entry.id = nextId_++;
  places_[entry.id] = {runs_.size() - 1, runs_.back().size()};
  runs_.back().push_back(std::move(entry));
  ++count_;
  return runs_.back().back().id;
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
