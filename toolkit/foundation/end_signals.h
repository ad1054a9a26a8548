#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace toolkit {

// The signals that end a program from outside: SIGTERM (a logout, a service
// manager, kill) and SIGHUP (its terminal closed). While an EndSignals lives
// they no longer end the process on the spot: each one calls `onSignal` with
// its number from the main thread's event loop, so the program can wind down
// what it was doing (end its children, remove what they half wrote) and then
// exit. The handler itself only writes the number into a pipe. The earlier
// handlers are put back when it goes. One at a time; main thread only.
class EndSignals {
 public:
  explicit EndSignals(std::function<void(int signal)> onSignal);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // The first signal received, 0 before any.
  int first() const { return first_; }
  // How a shell reports a program ended by the first signal: 128 + its number
  // (143 for SIGTERM, 129 for SIGHUP); `otherwise` before any.
  int exitCodeOr(int otherwise) const { return first_ ? 128 + first_ : otherwise; }

 private:
  void read();

  std::function<void(int)> onSignal_;
  int first_ = 0;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace toolkit
