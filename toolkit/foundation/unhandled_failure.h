#pragma once

#include <exception>
#include <functional>
#include <string>

namespace toolkit {

// Reports a failure that nobody is waiting for (a dropped task, an exception
// that escaped an event handler or a build): one line on standard error, and
// the program goes on. Any thread may call it.
void reportUnhandledFailure(std::exception_ptr failure, const char* where);

// The text of a failure: what() for std::exception, a fixed text otherwise.
std::string describeFailure(std::exception_ptr failure);

}  // namespace toolkit
