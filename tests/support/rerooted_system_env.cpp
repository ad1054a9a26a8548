/*
 * Overrides system lookups for tests, falling back to the real executable path when none was
 * given, and records the links it makes.
 */
#include "tests/support/rerooted_system_env.h"

namespace testsupport {

// The runtime folder is built from root_, not from the moved-from parameter, so root_ must stay
// declared before it.
RerootedSystemEnv::RerootedSystemEnv(QString root, QString executable)
    : root_(std::move(root)),
      executable_(std::move(executable)),
      runtimeFolder_(root_ + QStringLiteral("/run/user")) {}

QString RerootedSystemEnv::runningExecutablePath() const {
  return executable_.isEmpty() ? SystemEnv::runningExecutablePath() : executable_;
}

bool RerootedSystemEnv::createSymbolicLink(const QString& target, const QString& link) const {
  if (refuseLinks_ || !SystemEnv::createSymbolicLink(target, link)) return false;
  // Only the list is guarded; links are made outside the lock, so threads are listed in the order
  // they record.
  const std::lock_guard lock(mutex_);
  madeLinks_ << link;
  return true;
}

QStringList RerootedSystemEnv::madeLinks() const {
  const std::lock_guard lock(mutex_);
  return madeLinks_;
}

}  // namespace testsupport
