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

  // The per-user folder for short-lived files of running programs: the
  // runtime folder ($XDG_RUNTIME_DIR) when it is an existing folder owned by
  // the user and closed to others, otherwise the user's cache folder. Empty
  // when neither is known. Nothing is created. Any thread may call it.
  virtual QString userRuntimeFolder() const;

  // The per-user folder where programs keep their settings, by the
  // platform's convention (on Linux $XDG_CONFIG_HOME when it is absolute,
  // else ~/.config).
  // Nothing is created. Any thread may call it.
  virtual QString userConfigFolder() const;

  // Makes a symbolic link at `link` that points to `target`. Returns false,
  // leaving nothing behind, when the file system refuses: an existing name, no
  // permission, no support for links. Never throws. Any thread may call it.
  virtual bool createSymbolicLink(const QString& target, const QString& link) const;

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
