#include "app/core/file_hold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace FileHold {
namespace {

constexpr time_t kUnlockedAge = 60;
constexpr time_t kAgeWithoutLocks = 24 * 60 * 60;

}  // namespace

Holder holderOf(int dir, const char* name, bool followLink) {
  const int fd =
      ::openat(dir, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
  if (fd < 0) return Holder::nobody;
  Holder holder = Holder::nobody;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    holder = errno == EWOULDBLOCK ? Holder::running : Holder::noLocks;
  }
  ::close(fd);  // lets go of the lock taken, if any
  return holder;
}

bool maySweep(Holder holder, time_t changed) {
  switch (holder) {
    case Holder::running:
      return false;
    case Holder::nobody:
      return changed + kUnlockedAge < ::time(nullptr);
    case Holder::noLocks:
      return changed + kAgeWithoutLocks < ::time(nullptr);
  }
  return false;
}

int hold(int dir, const char* name, bool shared) {
  const int fd = ::openat(dir, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // A file system without locks answers with an error: the age rule covers it.
  if (fd >= 0) ::flock(fd, shared ? LOCK_SH : LOCK_EX);
  return fd;
}

}  // namespace FileHold
