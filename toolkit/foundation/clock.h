#pragma once

#include <QtGlobal>
#include <optional>

namespace toolkit {

// Measures elapsed time on the monotonic clock of SystemEnv::current(), so a
// test can set the time it sees. Starts stopped at 0; start() and stop() may
// be repeated, and the time between a stop() and the next start() does not
// count. A plain value: use one from one thread at a time.
class Stopwatch {
 public:
  // Starts or resumes measuring; does nothing while running.
  void start();
  // Stops measuring and keeps the elapsed time; does nothing while stopped.
  void stop();
  // Sets the elapsed time back to 0 without starting or stopping.
  void reset();

  bool isRunning() const { return startedAt_.has_value(); }
  // Whole milliseconds measured so far, including the running stretch.
  qint64 elapsedMilliseconds() const;

 private:
  static qint64 now();

  qint64 accumulated_ = 0;
  std::optional<qint64> startedAt_;
};

}  // namespace toolkit
