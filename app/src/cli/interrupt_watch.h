#pragma once

#include <signal.h>
#include <QTimer>
#include <functional>

// Ctrl+C during a command-line run. The signal handler only counts presses;
// the event loop acts on them every tenth of a second: `first` once at the
// first press, `second` once at the second, `third` once at the third, and
// `tick` at every look (for a live display). Takes SIGINT over for its own lifetime and gives the
// earlier handler back after. One at a time; main thread only.
class InterruptWatch {
 public:
  InterruptWatch(std::function<void()> first, std::function<void()> second,
                 std::function<void()> third, std::function<void()> tick);
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // True once Ctrl+C has been pressed (and seen).
  bool interrupted() const { return seen_ >= 1; }

 private:
  void look();

  std::function<void()> first_;
  std::function<void()> second_;
  std::function<void()> third_;
  std::function<void()> tick_;
  int seen_ = 0;
  QTimer timer_;
  struct sigaction previous_ {};
};
