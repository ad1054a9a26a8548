/*
 * Turns SIGTERM and SIGHUP into callbacks on the main thread's event loop. The handler writes the
 * signal's number as one byte into a pipe; a notifier on the other end wakes read(), which empties
 * the pipe and calls the callback for each byte. The pipe and the notifier must exist before the
 * handlers are installed, and the handlers must be gone before the pipe is closed.
 */
#include "toolkit/foundation/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

#include "toolkit/foundation/main_thread.h"

namespace toolkit {
namespace {

constexpr std::array kSignals{SIGTERM, SIGHUP};

// The pipe's ends; -1 while no EndSignals lives. All the handler touches.
int pipeIn = -1;
int pipeOut = -1;
std::array<struct sigaction, kSignals.size()> previous{};

extern "C" void passOn(int signal) {
  // write() may change errno, which the interrupted code may be about to look at.
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  // A full pipe drops the number: enough are waiting to be read already.
  [[maybe_unused]] const ssize_t written = ::write(pipeIn, &number, 1);
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
  requireMainThread("EndSignals");
  // pipeIn doubles as the mark that an EndSignals lives.
  if (pipeIn >= 0) throw std::logic_error("EndSignals: one at a time");
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("EndSignals: no pipe");
  pipeOut = ends[0];
  pipeIn = ends[1];
  notifier_ = std::make_unique<QSocketNotifier>(pipeOut, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { read(); });
  struct sigaction action {};
  action.sa_handler = passOn;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

EndSignals::~EndSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
  notifier_.reset();
  ::close(pipeIn);
  ::close(pipeOut);
  pipeIn = pipeOut = -1;
}

void EndSignals::read() {
  unsigned char number = 0;
  // The pipe is non-blocking, so once it is empty the read returns -1 and the loop ends.
  while (::read(pipeOut, &number, 1) == 1) {
    if (first_ == 0) first_ = number;
    if (onSignal_) onSignal_(number);
  }
}

}  // namespace toolkit
