#pragma once

#include <QByteArray>
#include <optional>

namespace testsupport {

// Sets (or, with nullopt, removes) one environment variable for the object's
// lifetime, then restores what was there.
class ScopedEnvVar {
 public:
  ScopedEnvVar(const char* name, std::optional<QByteArray> value);
  ~ScopedEnvVar();
  ScopedEnvVar(const ScopedEnvVar&) = delete;
  ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

 private:
  const char* name_;
  std::optional<QByteArray> previous_;
};

}  // namespace testsupport
