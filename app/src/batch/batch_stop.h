#pragma once

#include <QTimer>
#include <atomic>
#include <memory>

// How a run is asked to stop, in two steps: first no further photo starts
// (the running ones finish), then the running ones are ended too. Shared by
// the run and whoever may stop it. Main thread only.
class BatchStop {
 public:
  BatchStop();

  // No further photo starts; the rest of the queue is counted as not started.
  void stopStarting();
  // Also ends the running photos' tools (their process groups); each such
  // photo removes what it had written and counts as stopped. Repeated until
  // finished() so that a tool started just as the stop came is ended as well.
  void endRunning();
  // Called by the run once nothing of it runs any more.
  void finished();

  bool startingStopped() const { return startingStopped_; }
  bool runningEnded() const { return ended_->load(); }
  // The flag the photos' jobs read in their workers.
  std::shared_ptr<const std::atomic<bool>> endFlag() const { return ended_; }

 private:
  bool startingStopped_ = false;
  std::shared_ptr<std::atomic<bool>> ended_ = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<QTimer> repeat_;
};
