#pragma once

// The base of every tool service: a wrapper around one external tool (or
// resource) that knows whether it is installed.
//
// Every service in app/tools/services/ keeps this contract; its own header
// says only where it differs and what its tool is looked up by:
// - `instance()` gives this execution context's instance (the main thread or
//   one background worker), made on first use; it never fails. Instances are
//   never shared between threads, so they need no locks: use one only on the
//   thread that obtained it.
// - `isPresent()` looks its tool up. The first answer is cached in the public
//   `present` (unset until a check completes). When nothing is found it
//   throws LocalServiceNotPresentException with the install hint and `present`
//   stays unset, so the next call looks again. It runs on the calling thread,
//   blocking only for the file-system queries unless its header says more.
// - `executablePath` is where the tool was found; "" until then.
class AbstractService {
 public:
  virtual ~AbstractService() = default;
  AbstractService(const AbstractService&) = delete;
  AbstractService& operator=(const AbstractService&) = delete;

  // Whether the tool is usable; see the contract above. May pass through a
  // file-system or process failure of the check itself.
  virtual bool isPresent() = 0;

 protected:
  AbstractService() = default;
};
