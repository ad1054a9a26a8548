#pragma once

#include <ctime>

// The rule by which a program tells whether a file it finds in a shared
// folder (a work file, a stand-in for exiftool) is still in use by some
// running program, whatever its PID namespace or machine: the program using it
// holds an flock(2) on it. A sweep takes a file only when it can take that
// lock itself and the file is older than a minute (one made a moment ago may
// not be locked yet); where the file system gives no locks, only when it is
// older than a day. Any thread; nothing here throws.
namespace FileHold {

enum class Holder {
  // A running program holds the file's lock.
  running,
  // The lock could be taken (and was let go again), or the file is not there.
  nobody,
  // The file system gives no locks.
  noLocks,
};

// Who holds `name` in the open folder `dir`; with `followLink`, a link is
// judged by the file it leads to (a link that leads nowhere: nobody).
Holder holderOf(int dir, const char* name, bool followLink);

// Whether a sweep may remove a file last changed at `changed` that `holder`
// holds.
bool maySweep(Holder holder, time_t changed);

// Opens `name` in `dir` (links followed) and locks it as in use; the descriptor
// to close when it no longer is, or -1 when it cannot be opened. `shared`
// lets several users hold one file (a photo behind several links).
int hold(int dir, const char* name, bool shared);

}  // namespace FileHold
