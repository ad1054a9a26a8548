#include "app/tools/tool_failure.h"

#include <QStringList>

ToolFailure ToolFailure::of(const QString& tool, const toolkit::ProcessOutcome& outcome) {
  if (outcome.endedOnRequest) return {tool + QStringLiteral(" was stopped while it ran"), true};
  QString reason = outcome.exitCode < 0
                       ? tool + QStringLiteral(" crashed")
                       : tool + QStringLiteral(" exited with ") + QString::number(outcome.exitCode);
  const QStringList lines = outcome.standardError.split(QLatin1Char('\n'));
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    const QString text = line->trimmed();
    if (text.isEmpty()) continue;
    reason += QStringLiteral(": ") + text;
    break;
  }
  return {reason, false};
}
