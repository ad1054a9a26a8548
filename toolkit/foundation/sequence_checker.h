#pragma once

#include <atomic>
#include <thread>

namespace toolkit {

// Checks that an object meant for one thread at a time is used so. It binds
// to the first thread that checks it; a check on any other thread ends the
// program (abort) with a line that names the object's class and both
// threads, whether the two calls overlap or not. An owner that hands the
// object to another thread on purpose (a pool that keeps it between uses,
// say) detaches it first, and the next thread to check it binds it anew.
// The object detaches itself while nobody uses it only through detach().
//
// SequenceCheckerImpl always checks; SequenceChecker is it in builds that
// check (debug builds, and the sanitizer builds, which define
// ZR_SEQUENCE_CHECKS) and costs nothing elsewhere, so a class holds a
// SequenceChecker member and calls check() at the top of each method.
class SequenceCheckerImpl {
 public:
  // `owner`: the class's name, as the line that reports a misuse says it.
  explicit SequenceCheckerImpl(const char* owner) : owner_(owner) {}
  SequenceCheckerImpl(const SequenceCheckerImpl&) = delete;
  SequenceCheckerImpl& operator=(const SequenceCheckerImpl&) = delete;

  // Binds to the calling thread when it is not bound; aborts when another
  // thread holds it. Any thread (that is what it checks).
  void check() const;
  // Lets the object go to another thread: the next check binds it. Called
  // by the thread that holds it, or by whoever owns it while no thread does.
  void detach();

 private:
  const char* owner_;
  mutable std::atomic<std::thread::id> bound_{};
};

// The same, checking nothing.
class SequenceCheckerDoNothing {
 public:
  explicit SequenceCheckerDoNothing(const char*) {}
  SequenceCheckerDoNothing(const SequenceCheckerDoNothing&) = delete;
  SequenceCheckerDoNothing& operator=(const SequenceCheckerDoNothing&) = delete;

  void check() const {}
  void detach() {}
};

#if !defined(NDEBUG) || defined(ZR_SEQUENCE_CHECKS)
inline constexpr bool kSequenceChecks = true;
using SequenceChecker = SequenceCheckerImpl;
#else
inline constexpr bool kSequenceChecks = false;
using SequenceChecker = SequenceCheckerDoNothing;
#endif

}  // namespace toolkit
