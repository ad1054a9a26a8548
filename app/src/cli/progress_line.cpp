#include "app/src/cli/progress_line.h"

#include "toolkit/foundation/console.h"

namespace {

QString minutesAndSeconds(qint64 ms) {
  // Whole seconds, rounded down: 65900 ms gives 1:05.
  const qint64 seconds = ms / 1000;
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString ProgressLine::text(const Progress& progress) {
  QString line = QStringLiteral("%1/%2 done").arg(progress.done).arg(progress.total);
  if (progress.failed > 0) line += QStringLiteral(", %1 failed").arg(progress.failed);
  line += QStringLiteral(", %1 elapsed").arg(minutesAndSeconds(progress.elapsedMs));
  // From the pace so far, over the photos that will still end: nothing to
  // go on before the first is collected.
  const int collected = progress.done + progress.failed;
  const int toEnd = progress.total - collected - progress.willNotStart;
  if (collected > 0 && toEnd > 0) {
    const qint64 left = progress.elapsedMs * toEnd / collected;
    line += QStringLiteral(", about %1 left").arg(minutesAndSeconds(left));
  }
  if (progress.startingTools) line += QStringLiteral(". Starting rembg…");
  return line;
}

void ProgressLine::show(const Progress& progress) const {
  toolkit::setStatusLine(text(progress));
}

void ProgressLine::clear() const {
  toolkit::clearStatusLine();
}
