#include "tests/support/stdout_capture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {

StdoutCapture::StdoutCapture() {
  std::fflush(stdout);
  char name[] = "/tmp/zr-stdout-XXXXXX";
  captureFd_ = ::mkstemp(name);
  if (captureFd_ < 0) throw std::runtime_error("mkstemp failed");
  ::unlink(name);
  savedFd_ = ::dup(STDOUT_FILENO);
  ::dup2(captureFd_, STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() {
  if (savedFd_ >= 0) take();
}

QByteArray StdoutCapture::take() {
  if (savedFd_ < 0) return {};
  std::fflush(stdout);
  ::dup2(savedFd_, STDOUT_FILENO);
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

}  // namespace testsupport
