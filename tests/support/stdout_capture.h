#pragma once

#include <QByteArray>

namespace testsupport {

// Redirects a file descriptor into a temporary file from construction until
// take() or destruction, so that bytes written by any thread (and by child
// processes) are caught exactly as they were written.
class FdCapture {
 public:
  explicit FdCapture(int fd);
  ~FdCapture();
  FdCapture(const FdCapture&) = delete;
  FdCapture& operator=(const FdCapture&) = delete;

  // Restores the descriptor and returns everything written meanwhile.
  QByteArray take();

 private:
  void flush() const;

  int fd_;
  int savedFd_ = -1;
  int captureFd_ = -1;
};

// Captures standard output (file descriptor 1).
class StdoutCapture : public FdCapture {
 public:
  StdoutCapture();
};

// Captures standard error (file descriptor 2).
class StderrCapture : public FdCapture {
 public:
  StderrCapture();
};

}  // namespace testsupport
