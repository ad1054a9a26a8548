#pragma once

#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "toolkit/foundation/child_process.h"

// How a run is asked to stop, in two steps: first no further photo starts
// (the running ones finish), then the running ones are ended too. Shared by
// the run and whoever may stop it. Main thread only.
class BatchStop {
 public:
  BatchStop();

  // No further photo starts; the rest of the queue is counted as not started.
  void stopStarting();
  // Also ends the running photos' tools (SIGTERM to this run's children
  // only, see processes()); each such photo removes what it had written and
  // counts as stopped. Repeated until finished() so that a tool started just
  // as the stop came is ended as well; a tool still running after a grace of
  // a few seconds (one that ignores SIGTERM) is killed, so a stop always ends.
  void endRunning();
  // Kills the running photos' tools at once (SIGKILL), as a third Ctrl+C asks.
  void killRunning();
  // Called by the run once nothing of it runs any more, with what ends the
  // tools that its tools keep running between photos (BatchTools::endKept;
  // may be empty). A stop that ended the running photos ends those too: a
  // stop leaves nothing of the run running.
  void finished(const std::function<void()>& endKept = {});

  bool startingStopped() const { return startingStopped_; }
  bool runningEnded() const { return ended_->load(); }
  // The flag the photos' jobs read in their workers.
  std::shared_ptr<const std::atomic<bool>> endFlag() const { return ended_; }
  // The children of this run's jobs, which the stop ends.
  std::shared_ptr<toolkit::ChildProcessGroup> processes() const { return processes_; }

  // How long tools are given to end after SIGTERM before they are killed.
  static constexpr int kGraceMs = 3000;

 private:
  bool startingStopped_ = false;
  std::shared_ptr<std::atomic<bool>> ended_ = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<QTimer> repeat_;
  int repeats_ = 0;
  std::shared_ptr<toolkit::ChildProcessGroup> processes_ =
      std::make_shared<toolkit::ChildProcessGroup>();
};
