/*
 * Counts successes and failures and redraws the progress line after each photo, with the time
 * since construction.
 */
#include "app/src/cli/photo_tally.h"

PhotoTally::PhotoTally(int total) : line_(total) {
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

void PhotoTally::show() const {
  line_.show(done_, failed_, clock_.elapsedMilliseconds());
}
