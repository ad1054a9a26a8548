#pragma once

#include <QString>

// The live progress of a command-line run: photos done of the total,
// failures, time spent and an estimate of the time left, as the console's
// status line (shown only on a terminal).
class ProgressLine {
 public:
  explicit ProgressLine(int total) : total_(total) {}

  void show(int done, int failed, qint64 elapsedMs) const;
  // Takes the line away for good.
  void clear() const;

  // The line's text.
  static QString text(int done, int total, int failed, qint64 elapsedMs);

 private:
  int total_;
};
