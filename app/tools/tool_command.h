#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "app/tools/tool_result.h"
#include "toolkit/foundation/child_process.h"

// How the tool services show and run their command lines.
namespace ToolCommand {

// "[PROCESS] " and the command's elements joined with single blanks, unquoted.
QString processLine(const QStringList& command);

// Writes processLine(command) to standard output as one line, in yellow when
// standard output takes colours (a terminal, NO_COLOR not set). Any thread.
void printProcessLine(const QStringList& command);

// Runs the command synchronously: argv only, no shell; environment and working
// directory inherited; output collected and not shown. Throws
// toolkit::ProcessException when the program cannot be started. Blocks the
// calling thread; only background workers and start-up checks call it.
toolkit::ProcessOutcome run(const QStringList& command,
                            const QMap<QString, QString>& variables = {});

// The same run as a value: the outcome, whatever the exit status, or a
// couldNotStart failure with the system's message when the program cannot be
// started.
ToolResult<toolkit::ProcessOutcome> outcomeOf(const QStringList& command,
                                              const QMap<QString, QString>& variables = {});

}  // namespace ToolCommand
