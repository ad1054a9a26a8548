#include "app/src/cli/photo_tally.h"

PhotoTally::PhotoTally(int total) : total_(total) {
  clock_.start();
}

void PhotoTally::collected(const PhotoOutcome& photo) {
  if (photo.succeeded()) {
    ++done_;
  } else {
    ++failed_;
  }
  show();
}

void PhotoTally::startingStopped() {
  startingStopped_ = true;
  show();
}

void PhotoTally::startingTools(bool starting) {
  // Drawn at the next show(): the run's first tick or photo.
  startingTools_ = starting;
}

Progress PhotoTally::progress() const {
  return {.total = total_,
          .done = done_,
          .failed = failed_,
          .elapsedMs = clock_.elapsedMilliseconds(),
          .willNotStart = startingStopped_ ? total_ - started_ : 0,
          .startingTools = startingTools_};
}

void PhotoTally::show() const {
  line_.show(progress());
}
