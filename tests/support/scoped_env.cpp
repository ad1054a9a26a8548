/*
 * Changes one environment variable and undoes it on destruction, so overlapping objects for the
 * same name must end in reverse order.
 */
#include "tests/support/scoped_env.h"

#include <QtGlobal>

namespace testsupport {

ScopedEnvVar::ScopedEnvVar(const char* name, std::optional<QByteArray> value) : name_(name) {
  // qgetenv gives an empty array for unset and empty variables alike; asking first keeps the two
  // apart when restoring.
  if (qEnvironmentVariableIsSet(name)) previous_ = qgetenv(name);
  if (value) {
    qputenv(name, *value);
  } else {
    qunsetenv(name);
  }
}

ScopedEnvVar::~ScopedEnvVar() {
  if (previous_) {
    qputenv(name_, *previous_);
  } else {
    qunsetenv(name_);
  }
}

}  // namespace testsupport
