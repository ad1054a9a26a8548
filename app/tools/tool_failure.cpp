#include "app/tools/tool_failure.h"

#include <QStringList>
#include <stdexcept>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "toolkit/foundation/unhandled_failure.h"

ToolFailure ToolFailure::of(const QString& tool, const toolkit::ProcessOutcome& outcome) {
  if (outcome.endedOnRequest) {
    return {ToolFailureKind::stopped, tool + QStringLiteral(" was stopped while it ran")};
  }
  QString reason = outcome.exitCode < 0
                       ? tool + QStringLiteral(" crashed")
                       : tool + QStringLiteral(" exited with ") + QString::number(outcome.exitCode);
  const bool crashed = outcome.exitCode < 0;
  const QStringList lines = outcome.standardError.split(QLatin1Char('\n'));
  for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
    const QString text = line->trimmed();
    if (text.isEmpty()) continue;
    // A crash says nothing of its own; a warning is what an earlier step met
    // and went past (exiftool runs two steps in one process), not its cause.
    if (crashed && text.startsWith(QStringLiteral("Warning:"))) continue;
    reason += QStringLiteral(": ") + text;
    break;
  }
  return {ToolFailureKind::toolFailed, reason};
}

ToolFailure ToolFailure::refused(const toolkit::FileSystemException& refusal) {
  // Its text is "<message>: <path>"; the path is kept apart.
  QString message = QString::fromStdString(refusal.what());
  const QString named = QStringLiteral(": ") + refusal.path();
  // Without the cut, text() would show the path twice. An empty path is left out because `named`
  // would then be just ": ".
  if (!refusal.path().isEmpty() && message.endsWith(named)) message.chop(named.size());
  return {ToolFailureKind::fileSystemRefused, message, refusal.path()};
}

ToolFailure ToolFailure::internalFrom(const std::exception_ptr& thrown) {
  return {ToolFailureKind::internal,
          QString::fromStdString(toolkit::describeFailure(thrown)).simplified()};
}

QString ToolFailure::text() const {
  // Only the reason has its line breaks and runs of blanks reduced to single blanks; the path is
  // added afterwards and keeps its own.
  const QString line = reason.simplified();
  return path.isEmpty() ? line : line + QStringLiteral(": ") + path;
}

void ToolFailure::raise() const {
  switch (kind) {
    case ToolFailureKind::toolMissing:
      throw LocalServiceNotPresentException(reason);
    case ToolFailureKind::couldNotStart:
      throw toolkit::ProcessException(reason.toStdString());
    case ToolFailureKind::fileSystemRefused:
      throw toolkit::FileSystemException(reason, path);
    case ToolFailureKind::internal:
      throw std::runtime_error(reason.toStdString());
    case ToolFailureKind::toolFailed:
    case ToolFailureKind::inputMissing:
    case ToolFailureKind::stopped:
      return;
  }
}
