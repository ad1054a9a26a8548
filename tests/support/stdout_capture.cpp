/*
 * Swaps a descriptor for an unlinked temporary file with dup2, later swaps it back and reads the
 * file from its start. A non-negative savedFd_ marks a running capture, so a second take() returns
 * nothing and the destructor after take() has no work.
 */
#include "tests/support/stdout_capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

FdCapture::FdCapture(int fd) : fd_(fd) {
  // Text still in the stdio buffer was written before the capture, so it must leave through the
  // original descriptor.
  flush();
  char name[] = "/tmp/zr-capture-XXXXXX";
  captureFd_ = ::mkstemp(name);
  if (captureFd_ < 0) throw std::runtime_error("mkstemp failed");
  ::unlink(name);
  savedFd_ = ::dup(fd_);
  ::dup2(captureFd_, fd_);
}

FdCapture::~FdCapture() {
  if (savedFd_ >= 0) take();
}

void FdCapture::flush() const {
  if (fd_ == STDOUT_FILENO) std::fflush(stdout);
  if (fd_ == STDERR_FILENO) std::fflush(stderr);
}

QByteArray FdCapture::take() {
  if (savedFd_ < 0) return {};
  // Buffered text belongs to the capture and must reach the file before the descriptor is
  // restored.
  flush();
  ::dup2(savedFd_, fd_);
  ::close(savedFd_);
  savedFd_ = -1;
  QByteArray bytes;
  ::lseek(captureFd_, 0, SEEK_SET);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(captureFd_, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
  ::close(captureFd_);
  captureFd_ = -1;
  return bytes;
}

StdoutCapture::StdoutCapture() : FdCapture(STDOUT_FILENO) {}

StderrCapture::StderrCapture() : FdCapture(STDERR_FILENO) {}

}  // namespace testsupport
