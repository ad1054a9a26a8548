#pragma once

#include <stdexcept>

namespace toolkit {

// A child process that could not be started (missing file, no permission, an
// empty program name).
class ProcessException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace toolkit
