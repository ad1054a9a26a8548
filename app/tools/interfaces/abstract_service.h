#pragma once

// The base of every tool service: a wrapper around one external tool (or
// resource) that knows whether it is installed. Each concrete class has one
// instance per execution context (the main thread or one background worker),
// reached through its `instance()` accessor; instances are never shared
// between threads, so they need no locks.
class AbstractService {
 public:
  virtual ~AbstractService() = default;
  AbstractService(const AbstractService&) = delete;
  AbstractService& operator=(const AbstractService&) = delete;

  // Whether the tool is usable. Throws LocalServiceNotPresentException with the
  // install hint when it is missing; may pass through a file-system or process
  // failure of the check itself. Cached per instance once answered.
  virtual bool isPresent() = 0;

 protected:
  AbstractService() = default;
};
