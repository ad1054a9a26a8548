#pragma once

#include "app/src/cli/progress_line.h"
#include "app/src/process/photo_outcome.h"
#include "toolkit/foundation/clock.h"

// Each photo's fate, counted as the run goes, and shown on the progress
// line. Main thread only.
class PhotoTally {
 public:
  explicit PhotoTally(int total);

  void started() { ++started_; }
  void collected(const PhotoOutcome& photo);
  // No further photo starts: those not started yet leave the time left.
  void startingStopped();
  // While true, the line says that rembg is starting, from the next show().
  void startingTools(bool starting);
  // Draws the progress line (on a terminal) with the counts so far.
  void show() const;
  // Takes the progress line away for good.
  void clear() const { line_.clear(); }

  // The counts so far, as show() draws them.
  Progress progress() const;

 private:
  ProgressLine line_;
  toolkit::Stopwatch clock_;
  int total_;
  int started_ = 0;
  int done_ = 0;
  int failed_ = 0;
  bool startingStopped_ = false;
  bool startingTools_ = false;
};
