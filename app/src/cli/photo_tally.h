#pragma once

#include "app/src/cli/progress_line.h"
#include "app/src/process/photo_outcome.h"
#include "toolkit/foundation/clock.h"

// Each collected photo's fate, counted as the run goes, and shown on the
// progress line. Main thread only.
class PhotoTally {
 public:
  explicit PhotoTally(int total);

  void collected(const PhotoOutcome& photo);
  // Draws the progress line (on a terminal) with the counts so far.
  void show() const;
  // Takes the progress line away for good.
  void clear() const { line_.clear(); }

 private:
  ProgressLine line_;
  toolkit::Stopwatch clock_;
  int done_ = 0;
  int failed_ = 0;
};
