/*
 * Builds the text of the progress line from the counts and the elapsed time, and hands it to the
 * console's status line.
 */
#include "app/src/cli/progress_line.h"

#include "toolkit/foundation/console.h"

namespace {

QString minutesAndSeconds(qint64 ms) {
  // Whole seconds, rounded down: 65900 ms gives 1:05.
  const qint64 seconds = ms / 1000;
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString ProgressLine::text(int done, int total, int failed, qint64 elapsedMs) {
  QString line = QStringLiteral("%1/%2 done").arg(done).arg(total);
  if (failed > 0) line += QStringLiteral(", %1 failed").arg(failed);
  line += QStringLiteral(", %1 elapsed").arg(minutesAndSeconds(elapsedMs));
  // From the pace so far; nothing to go on before the first photo is done.
  if (done > 0 && done < total) {
    // 2 of 10 done after 60000 ms: 60000 * 8 / 2 is 240000 ms, shown as 4:00.
    const qint64 left = elapsedMs * (total - done) / done;
    line += QStringLiteral(", about %1 left").arg(minutesAndSeconds(left));
  }
  return line;
}

void ProgressLine::show(int done, int failed, qint64 elapsedMs) const {
  toolkit::setStatusLine(text(done, total_, failed, elapsedMs));
}

void ProgressLine::clear() const {
  toolkit::clearStatusLine();
}
