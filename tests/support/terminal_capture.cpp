/*
 * Opens a pseudo-terminal, puts its slave end on the descriptor and collects output from the
 * master end. As long as savedFd_ is non-negative the capture is running; take() drains, restores
 * and closes, and the destructor calls it if nobody has.
 */
#include "tests/support/terminal_capture.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

TerminalCapture::TerminalCapture(int fd, int columns) : fd_(fd) {
  flush();
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo-terminal");
  slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
  if (slave_ < 0) throw std::runtime_error("cannot open the pseudo-terminal's far end");
  // Outside raw mode the terminal may rewrite output, for example "\n" as "\r\n".
  termios mode{};
  ::tcgetattr(slave_, &mode);
  ::cfmakeraw(&mode);
  ::tcsetattr(slave_, TCSANOW, &mode);
  // The width is set before the descriptor is switched, so the program never sees the new terminal
  // without a size.
  resize(columns);
  savedFd_ = ::dup(fd_);
  ::dup2(slave_, fd_);
}

TerminalCapture::~TerminalCapture() {
  if (savedFd_ >= 0) take();
}

void TerminalCapture::flush() const {
  if (fd_ == STDOUT_FILENO) std::fflush(stdout);
  if (fd_ == STDERR_FILENO) std::fflush(stderr);
}

void TerminalCapture::resize(int columns) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

QByteArray TerminalCapture::read() {
  flush();
  QByteArray bytes;
  char buffer[4096];
  pollfd ready{master_, POLLIN, 0};
  // A zero timeout makes poll answer at once, so read() returns what is there and does not block
  // when nothing was written.
  while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, n);
  }
  return bytes;
}

QByteArray TerminalCapture::take() {
  if (savedFd_ < 0) return {};
  // Drain before closing the master, since output still buffered in the pseudo-terminal is lost
  // with it.
  QByteArray bytes = read();
  ::dup2(savedFd_, fd_);
  ::close(savedFd_);
  savedFd_ = -1;
  ::close(slave_);
  ::close(master_);
  return bytes;
}

}  // namespace testsupport
