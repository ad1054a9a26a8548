#pragma once

#include <QString>
#include <QStringList>

#include "app/tools/tool_result.h"

// The Python interpreter that an installed `rembg` command runs on, and the
// options it runs it with, read from the command's first lines, so that a
// program of ours imports the same rembg library with the same packages and
// the same settings (-s: no user site-packages, -I, -E, ...).
struct RembgInterpreter {
  // The interpreter's path.
  QString path;
  // Its options, to be put before our own script's name, each one argument
  // as the system hands it over.
  QStringList options;

  // Reads the command at `rembgPath`, in each form that pip, pipx, uv and
  // Python's installer write:
  //  - "#!/venv/bin/python" and "#!/venv/bin/python -sP": what follows the
  //    interpreter is one argument, as the kernel passes it;
  //  - "#!/usr/bin/env python3" (looked up on PATH) and
  //    "#!/usr/bin/env -S python3 -s" (env splits what follows -S);
  //  - for long paths and paths with blanks, "#!/bin/sh" and then a line
  //    '''exec' PYTHON OPTIONS "$0" "$@", PYTHON bare, in double quotes (pip)
  //    or in single quotes (uv, installer), or relative to the command's own
  //    folder ("$(dirname -- "$(realpath -- "$0")")"/'python', uv's
  //    relocatable form); read as the shell reads it.
  // Anything else (a binary, another shell script, an interpreter that is
  // not Python or not there) finds none: couldNotStart, why in a few words
  // for a person. Any thread.
  static ToolResult<RembgInterpreter> of(const QString& rembgPath);
};
