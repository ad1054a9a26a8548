/*
 * Counts Ctrl+C presses in a signal handler and acts on them later from a timer, so the callbacks
 * run as ordinary code in the event loop, not inside the handler.
 */
#include "app/src/cli/interrupt_watch.h"

#include <atomic>

namespace {

// Presses so far; all a signal handler may safely touch.
std::atomic<int> presses{0};

extern "C" void countPress(int) {
  presses.fetch_add(1);
}

}  // namespace

InterruptWatch::InterruptWatch(std::function<void()> first, std::function<void()> second,
                               std::function<void()> third, std::function<void()> tick)
    : first_(std::move(first)),
      second_(std::move(second)),
      third_(std::move(third)),
      tick_(std::move(tick)) {
  presses = 0;
  struct sigaction action {};
  action.sa_handler = countPress;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_);
  QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
  timer_.start(100);
}

InterruptWatch::~InterruptWatch() {
  timer_.stop();
  sigaction(SIGINT, &previous_, nullptr);
}

// Separate tests, not else-if: two presses between two looks call first_ and then second_ in the
// same look. seen_ is raised before each call, so no step runs twice.
void InterruptWatch::look() {
  const int pressed = presses.load();
  if (pressed >= 1 && seen_ < 1) {
    seen_ = 1;
    if (first_) first_();
  }
  if (pressed >= 2 && seen_ < 2) {
    seen_ = 2;
    if (second_) second_();
  }
  if (pressed >= 3 && seen_ < 3) {
    seen_ = 3;
    if (third_) third_();
  }
  if (tick_) tick_();
}
