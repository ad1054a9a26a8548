#pragma once

#include <QString>

#include "toolkit/foundation/child_process.h"

// Why a tool's run did not give its result, in words for a person.
struct ToolFailure {
  // "rembg exited with 1: cannot identify image file '…'": the tool, its exit
  // status and the last non-empty line it wrote on standard error.
  QString reason;
  // The run was ended on request (a stop), not by a fault of its own.
  bool stopped = false;

  // The failure of `tool`'s run that ended with `outcome`. Any thread.
  static ToolFailure of(const QString& tool, const toolkit::ProcessOutcome& outcome);
};
