#pragma once

#include <QString>

// Where a command-line run stands, as its progress line tells it.
struct Progress {
  int total = 0;
  int done = 0;    // got their whole result
  int failed = 0;  // collected without it
  qint64 elapsedMs = 0;
  // Photos that will never start: a first Ctrl+C stopped the starting.
  int willNotStart = 0;
  // The run's first photos wait for rembg's workers to start.
  bool startingTools = false;
};

// The live progress of a command-line run: photos done of the total,
// failures, time spent and an estimate of the time left, as the console's
// status line (shown only on a terminal).
class ProgressLine {
 public:
  void show(const Progress& progress) const;
  // Takes the line away for good.
  void clear() const;

  // The line's text: "10/40 done, 2 failed, 0:15 elapsed, about 0:35 left".
  // The time left is the pace of the photos collected so far over the photos
  // that will still end (none is estimated before the first); while rembg
  // starts, ". Starting rembg…" follows.
  static QString text(const Progress& progress);
};
