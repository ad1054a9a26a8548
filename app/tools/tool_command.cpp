#include "app/tools/tool_command.h"

#include "toolkit/foundation/console.h"

namespace ToolCommand {

QString processLine(const QStringList& command) {
  return toolkit::colored(toolkit::ansi::kYellow,
                          QStringLiteral("[PROCESS] ") + command.join(QLatin1Char(' ')));
}

void printProcessLine(const QStringList& command) { toolkit::writeLine(processLine(command)); }

toolkit::ProcessOutcome run(const QStringList& command) { return toolkit::runProcessSync(command); }

}  // namespace ToolCommand
