#include "toolkit/foundation/sequence_checker.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace toolkit {
namespace {

std::string nameOf(std::thread::id thread) {
  std::ostringstream name;
  name << thread;
  return name.str();
}

}  // namespace

void SequenceCheckerImpl::check() const {
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id holder{};
  if (bound_.compare_exchange_strong(holder, caller) || holder == caller) return;
  std::fprintf(stderr,
               "%s used on thread %s while thread %s holds it: one thread at a time, and an "
               "object goes to another thread only when its owner hands it over (detach)\n",
               owner_, nameOf(caller).c_str(), nameOf(holder).c_str());
  std::fflush(stderr);
  std::abort();
}

void SequenceCheckerImpl::detach() {
  bound_.store(std::thread::id{});
}

}  // namespace toolkit
