#pragma once

#include <memory>

namespace toolkit {

// A weak view of whether some object is still in use: work that resumes
// later (a task that awaited a worker, a timer, a callback) keeps a Lifetime
// instead of a pointer and checks it before touching the object. A Lifetime
// stays valid after the object itself is freed; it then says "gone". A
// default-made Lifetime is gone. Cheap to copy. Main thread only, like the
// objects it watches.
class Lifetime {
 public:
  Lifetime() = default;
  bool isAlive() const { return flag_ && *flag_; }
  explicit operator bool() const { return isAlive(); }

 private:
  friend class LifetimeOwner;
  explicit Lifetime(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<const bool> flag_;
};

// The owning side, a member of the watched object: alive from construction
// until end() or destruction, whichever comes first. Not copyable: each
// object has its own.
class LifetimeOwner {
 public:
  LifetimeOwner() = default;
  LifetimeOwner(const LifetimeOwner&) = delete;
  LifetimeOwner& operator=(const LifetimeOwner&) = delete;
  ~LifetimeOwner() { end(); }

  Lifetime lifetime() const { return Lifetime(flag_); }
  void end() { *flag_ = false; }
  bool isAlive() const { return *flag_; }

 private:
  std::shared_ptr<bool> flag_ = std::make_shared<bool>(true);
};

}  // namespace toolkit
