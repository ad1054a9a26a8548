#pragma once

#include <QString>

namespace toolkit {

// The narrow seam through which we ask the operating system for facts that
// tests need to control. Production code reads SystemEnv::current(); tests
// install their own with ScopedSystemEnv. The instance must outlive every
// thread that may read it, and must not be swapped while workers run.
class SystemEnv {
 public:
  virtual ~SystemEnv() = default;

  // Where a fixed, absolute location of the host system (a tool folder, a
  // mount point) is found. The real system answers the path itself; a test
  // moves such locations into a sandbox folder.
  virtual QString fixedPath(const QString& path) const;

  // fixedPath applied to each ":"-separated entry of a search path.
  QString fixedSearchPath(const QString& searchPath) const;

  // Number of logical processors; at least 1.
  virtual int logicalProcessorCount() const;

  // Absolute, resolved path of the running program's executable.
  virtual QString runningExecutablePath() const;

  // Milliseconds on a monotonic clock with an arbitrary origin; never goes
  // back, whatever happens to the wall clock. Any thread may call it.
  virtual qint64 monotonicMilliseconds() const;

  // The installed instance (the real system unless a test installed one).
  // Any thread may call it.
  static const SystemEnv& current();

 private:
  friend class ScopedSystemEnv;
  static const SystemEnv* install(const SystemEnv* env);
};

// Installs `env` for its own lifetime and restores the previous one after.
class ScopedSystemEnv {
 public:
  explicit ScopedSystemEnv(const SystemEnv& env) : previous_(SystemEnv::install(&env)) {}
  ~ScopedSystemEnv() { SystemEnv::install(previous_); }
  ScopedSystemEnv(const ScopedSystemEnv&) = delete;
  ScopedSystemEnv& operator=(const ScopedSystemEnv&) = delete;

 private:
  const SystemEnv* previous_;
};

}  // namespace toolkit
