#pragma once

#include <QByteArray>

namespace testsupport {

// Puts a real terminal (the far end of a pseudo-terminal, in raw mode so
// bytes pass unchanged) on a file descriptor from construction until take()
// or destruction, and collects what is written to it. The terminal reports
// the width given, and can be resized meanwhile. Holds at most what the
// pseudo-terminal buffers (a few kilobytes) between reads; main thread.
class TerminalCapture {
 public:
  TerminalCapture(int fd, int columns);
  ~TerminalCapture();
  TerminalCapture(const TerminalCapture&) = delete;
  TerminalCapture& operator=(const TerminalCapture&) = delete;

  // The terminal's width as the program reads it from now on.
  void resize(int columns);
  // What was written since the last read, without restoring the descriptor.
  QByteArray read();
  // Restores the descriptor and returns the rest of what was written.
  QByteArray take();

 private:
  void flush() const;

  int fd_;
  int savedFd_ = -1;
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace testsupport
