/*
 * Turns a stored exception into text by rethrowing it to learn its type, and prints it for
 * failures nobody receives.
 */
#include "toolkit/foundation/unhandled_failure.h"

#include <cstdio>

namespace toolkit {

std::string describeFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

void reportUnhandledFailure(std::exception_ptr failure, const char* where) {
  const std::string line =
      std::string("Unhandled failure (") + where + "): " + describeFailure(failure) + "\n";
  // One call for the whole line keeps reports from several threads apart.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace toolkit
