#include "app/tools/tool_command.h"

#include "toolkit/foundation/console.h"

namespace ToolCommand {

QString processLine(const QStringList& command) {
  return QStringLiteral("[PROCESS] ") + command.join(QLatin1Char(' '));
}

void printProcessLine(const QStringList& command) {
  toolkit::writeColouredLine(toolkit::ansi::kYellow, processLine(command));
}

toolkit::ProcessOutcome run(const QStringList& command, const QMap<QString, QString>& variables) {
  return toolkit::runProcessSync(command, variables);
}

ToolResult<toolkit::ProcessOutcome> outcomeOf(const QStringList& command,
                                              const QMap<QString, QString>& variables) {
  try {
    return run(command, variables);
  } catch (const toolkit::ProcessException& refusal) {
    return ToolFailure{ToolFailureKind::couldNotStart, QString::fromStdString(refusal.what())};
  }
}

}  // namespace ToolCommand
