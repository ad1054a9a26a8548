#include "app/src/cli/run_summary.h"

#include <QHash>
#include <QStringList>

#include "app/src/cli/exit_status.h"
#include "toolkit/foundation/console.h"

namespace {
constexpr int kDone = exitCode(ExitStatus::done);
constexpr int kSomeFailed = exitCode(ExitStatus::someFailed);
constexpr int kInterrupted = exitCode(ExitStatus::interrupted);
}  // namespace

int writeRunSummary(const BatchOutcome& outcome, const QList<toolkit::File>& photos,
                    const QList<LeftOut>& leftOut, bool interrupted) {
  QHash<QString, QString> reasons;
  for (const BatchFailure& failure : outcome.failures) reasons.insert(failure.path, failure.reason);
  QStringList failures;
  for (const toolkit::File& photo : photos) {
    if (reasons.contains(photo.path()))
      failures << QStringLiteral("  ") + photo.path() + QStringLiteral(": ") +
                      reasons.value(photo.path());
  }

  toolkit::writeErrorLine(
      QStringLiteral("Done: %1 of %2 photos.").arg(outcome.done).arg(photos.size()));
  if (!failures.isEmpty()) {
    toolkit::writeErrorLine(QStringLiteral("Failed: %1:").arg(failures.size()));
    toolkit::writeErrorLine(failures.join(QLatin1Char('\n')));
  }
  if (outcome.notStarted > 0)
    toolkit::writeErrorLine(QStringLiteral("Not started: %1.").arg(outcome.notStarted));
  if (!leftOut.isEmpty()) {
    toolkit::writeErrorLine(QStringLiteral("Left out: %1:").arg(leftOut.size()));
    for (const LeftOut& item : leftOut) toolkit::writeErrorLine(QStringLiteral("  ") + item.text());
  }
  if (interrupted) return kInterrupted;
  return failures.isEmpty() && outcome.notStarted == 0 && leftOut.isEmpty() ? kDone : kSomeFailed;
}
