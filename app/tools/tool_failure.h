#pragma once

#include <QString>
#include <exception>

#include "toolkit/foundation/child_process.h"
#include "toolkit/foundation/file_system_exception.h"

// What kind of thing kept a tool's work from its result. The throwing forms
// of the services raise by the kind (see raise below); the per-photo job reads
// it to decide what stays.
enum class ToolFailureKind {
  // The tool ran and failed: a non-zero exit status, or no result written.
  toolFailed,
  // The tool is not found on the search path.
  toolMissing,
  // The tool was found but could not be started (no permission, a broken
  // interpreter line, ...).
  couldNotStart,
  // The file system refused what the work needs (a folder that cannot be
  // made).
  fileSystemRefused,
  // A file the work reads or changes is not there; nothing was run.
  inputMissing,
  // The run was ended on request (a stop), not by a fault of its own.
  stopped,
  // A fault of the program around the tool (an exception where none was
  // expected), not of the tool or of a file.
  internal,
};

// Why a tool's work did not give its result.
struct ToolFailure {
  ToolFailureKind kind = ToolFailureKind::toolFailed;
  // In words for a person. toolFailed: "rembg exited with 1: cannot identify
  // image file '…'", the tool, its exit status and the last non-empty line it
  // wrote on standard error; toolMissing: the tool's install hint (lines
  // separated by "\n"); couldNotStart and fileSystemRefused: the system's
  // message (for fileSystemRefused without the path, which `path` holds);
  // stopped: "<tool> was stopped while it ran"; internal: what was caught, in
  // one line.
  QString reason;
  // fileSystemRefused: the file or folder that was refused; empty otherwise.
  QString path;

  // The failure in one line for a person: the reason, and the path when
  // there is one ("Cannot create directory: /photos/u2net"). The install hint
  // of a missing tool is kept on one line.
  QString text() const;

  // The failure of `tool`'s run that ended with `outcome` (toolFailed, or
  // stopped when it was ended on request). Any thread.
  static ToolFailure of(const QString& tool, const toolkit::ProcessOutcome& outcome);
  // fileSystemRefused, from the exception the file system raised. Any thread.
  static ToolFailure refused(const toolkit::FileSystemException& refusal);
  // internal, from whatever was thrown (an exception's message; a thing
  // that is no std::exception said so). Any thread.
  static ToolFailure internalFrom(const std::exception_ptr& thrown);

  // For the throwing forms of the services: throws
  // LocalServiceNotPresentException(reason) for toolMissing,
  // toolkit::ProcessException(reason) for couldNotStart and
  // toolkit::FileSystemException(reason, path) for fileSystemRefused and
  // std::runtime_error(reason) for internal; returns
  // for the kinds those forms answer with "nothing" (toolFailed, inputMissing,
  // stopped).
  void raise() const;
};
