#pragma once

#include <QByteArray>

namespace testsupport {

// Redirects file descriptor 1 into a temporary file from construction until
// take() or destruction, so that bytes written by any thread (and by child
// processes) are caught exactly as they were written.
class StdoutCapture {
 public:
  StdoutCapture();
  ~StdoutCapture();
  StdoutCapture(const StdoutCapture&) = delete;
  StdoutCapture& operator=(const StdoutCapture&) = delete;

  // Restores standard output and returns everything written meanwhile.
  QByteArray take();

 private:
  int savedFd_ = -1;
  int captureFd_ = -1;
};

}  // namespace testsupport
