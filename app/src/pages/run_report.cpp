#include "app/src/pages/run_report.h"

namespace {

QString photosText(int count) {
  return QString::number(count) +
         (count == 1 ? QStringLiteral(" photo") : QStringLiteral(" photos"));
}

}  // namespace

RunReport RunReport::of(const BatchOutcome& outcome, int photos) {
  return {.photos = photos,
          .done = outcome.done,
          .notStarted = outcome.notStarted,
          .elapsedMs = outcome.elapsedMs,
          .failures = outcome.failures,
          .resultFolders = outcome.resultFolders,
          .stopped = outcome.stopped};
}

RunReport RunReport::notLookedThrough(const QStringList& folders, int namedPhotos,
                                      const QString& why) {
  RunReport report{.photos = static_cast<int>(folders.size()) + namedPhotos,
                   .notStarted = namedPhotos};
  for (const QString& folder : folders) {
    report.failures.push_back(
        {folder, QStringLiteral("the folders could not be looked through: ") + why});
  }
  return report;
}

QString RunReport::leftOutText() const {
  if (leftOut.isEmpty()) return {};
  return leftOutSentence(leftOut) + QLatin1Char('.');
}

QString RunReport::outcomeText() const {
  // Each form of the summary ends in a full stop, so another sentence can follow after one space.
  if (doubtful == 0) return summary();
  return summary() + QLatin1Char(' ') + QString::number(doubtful) +
         (doubtful == 1 ? QStringLiteral(" looks doubtful.") : QStringLiteral(" look doubtful."));
}

QString RunReport::summary() const {
  if (photos == 0) {
    return !leftOut.isEmpty() ? QStringLiteral("No photos in that drop: ") + leftOutText()
                              : QStringLiteral("No photos in that drop.");
  }
  const QString time = QStringLiteral(" in ") + durationText(elapsedMs) + QLatin1Char('.');
  const int failed = static_cast<int>(failures.size());
  if (done == photos) {
    const QString all = photos == 1
                            ? QStringLiteral("The photo is done")
                            : QStringLiteral("All ") + photosText(photos) + QStringLiteral(" done");
    // What was left out takes the place of "None failed.", so that the line
    // still fits beside its actions.
    return all + time + QLatin1Char(' ') +
           (!leftOut.isEmpty() ? leftOutText() : QStringLiteral("None failed."));
  }
  QString text = QString::number(done) + QStringLiteral(" of ") + photosText(photos) +
                 QStringLiteral(" done") + time;
  const int byStop = stoppedByPerson ? stopped + notStarted : 0;
  const int failedAlone = failed - (stoppedByPerson ? stopped : 0);
  if (failedAlone > 0)
    text += QLatin1Char(' ') + QString::number(failedAlone) + QStringLiteral(" failed.");
  if (byStop > 0) text += QLatin1Char(' ') + QString::number(byStop) + QStringLiteral(" stopped.");
  if (notStarted > 0 && !stoppedByPerson)
    text += QLatin1Char(' ') + QString::number(notStarted) + QStringLiteral(" not started.");
  return text;
}

QString RunReport::failureList() const {
  QStringList lines;
  for (const BatchFailure& failure : failures)
    lines << failure.path + QStringLiteral(": ") + failure.reason;
  return lines.join(QLatin1Char('\n'));
}

QString RunReport::folderToOpen() const {
  if (resultFolders.isEmpty()) return {};
  QStringList common = resultFolders.first().split(QLatin1Char('/'));
  for (const QString& folder : resultFolders) {
    const QStringList parts = folder.split(QLatin1Char('/'));
    qsizetype same = 0;
    while (same < common.size() && same < parts.size() && common[same] == parts[same]) ++same;
    common = common.mid(0, same);
  }
  const QString joined = common.join(QLatin1Char('/'));
  return joined.isEmpty() ? QStringLiteral("/") : joined;
}

QString RunReport::durationText(qint64 milliseconds) {
  // Rounded down to whole seconds: 59999 ms gives "59 s".
  const qint64 seconds = milliseconds / 1000;
  if (seconds < 1) return QStringLiteral("less than a second");
  if (seconds < 60) return QString::number(seconds) + QStringLiteral(" s");
  if (seconds < 3600) {
    return QString::number(seconds / 60) + QStringLiteral(" min ") + QString::number(seconds % 60) +
           QStringLiteral(" s");
  }
  // Leftover seconds are dropped: for 3725 s, 3725 % 3600 is 125 and 125 / 60 is 2, so "1 h 2
  // min".
  return QString::number(seconds / 3600) + QStringLiteral(" h ") +
         QString::number(seconds % 3600 / 60) + QStringLiteral(" min");
}
