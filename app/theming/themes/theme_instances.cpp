/*
 * Keeps a process-wide list of theme names in the order they were noted, with one mutex around
 * both writing and reading.
 */
#include "app/theming/themes/theme_instances.h"

#include <mutex>

namespace ThemeInstances {
namespace {

std::mutex& guard() {
  static std::mutex mutex;
  return mutex;
}

// Callers must hold guard() while they use the returned reference.
std::vector<ZRTheme>& record() {
  static std::vector<ZRTheme> made;
  return made;
}

}  // namespace

void noteMade(ZRTheme name) {
  const std::lock_guard lock(guard());
  record().push_back(name);
}

std::vector<ZRTheme> madeSoFar() {
  const std::lock_guard lock(guard());
  // The copy is made before the lock is released, so the caller gets a snapshot that later
  // additions don't change.
  return record();
}

}  // namespace ThemeInstances
