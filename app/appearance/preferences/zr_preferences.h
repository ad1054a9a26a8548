#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

#include "toolkit/foundation/pending.h"

// A failure of the preference store: its file cannot be read or written, or it
// holds something that is not a settings file.
class ZRPreferencesException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The program's persistent preferences: one settings file per user, where the
// platform keeps settings (<config folder>/<organisation>/<application>.conf,
// the names from ZRProgramNames; ~/.config/zr/cutwell.conf on Linux). This
// class keeps "theme.mode"; the window's menus keep their settings in the same
// file, through the host's preference store.
//
// Calls are class-level and asynchronous: the file is read or written in a
// background worker, so a slow disk never holds up the window, and the result
// completes on the main thread. Calls run one at a time in the order they
// were made: a read sees every write asked for before it, and the last write
// asked for is what the file keeps. A failure of the store reaches the result
// unchanged as ZRPreferencesException; nothing is retried or substituted.
// Main thread only: a call from another thread throws std::logic_error.
class ZRPreferences {
 public:
  ZRPreferences() = delete;

  static constexpr char kThemeModeKey[] = "theme.mode";

  // The text stored under "theme.mode", or nothing when the key has no value
  // (a missing file included). Fails when the file cannot be read, holds
  // something other than text under the key, or is malformed (the settings
  // reader tells so on the first read of the file in a run; later reads in
  // that run get what could be read of it).
  static toolkit::Pending<std::optional<QString>> get();

  // Stores `value` under "theme.mode", making the folders when needed, and
  // completes once the file holds it. A file that get() found malformed is
  // rewritten well-formed with what could be read of it, so a change of mode
  // mends it. Fails when the file or its folder cannot be written.
  static toolkit::Pending<void> set(const QString& value);

  // The settings file's path, from SystemEnv::userConfigFolder(). Path
  // arithmetic only; any thread.
  static QString storePath();
};
