#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "app/src/batch/batch_runner.h"
#include "app/src/batch/left_out.h"

// How the last run went, as the working screen tells it until the next drop.
struct RunReport {
  int photos = 0;      // accepted for the run
  int done = 0;        // got their whole result
  int notStarted = 0;  // never started (tool missing, or a stop)
  qint64 elapsedMs = 0;
  std::vector<BatchFailure> failures;
  QStringList resultFolders;
  // What the one rule of which paths are photos left out, each with why.
  QList<LeftOut> leftOut;
  // Cut-outs that look wrong (CutoutDoubt), counted as they are judged.
  int doubtful = 0;
  // Among the failures: ended by a stop while they ran.
  int stopped = 0;
  // The run was ended by "Stop": the photos it ended and those it never
  // started are told as stopped.
  bool stoppedByPerson = false;

  static RunReport of(const BatchOutcome& outcome, int photos);
  // A run that never began: the paths that had to be looked through
  // (`folders`) could not be, each failing with the reason "the folders
  // could not be looked through: <why>", and the `namedPhotos` given by
  // name beside them were not started.
  static RunReport notLookedThrough(const QStringList& folders, int namedPhotos,
                                    const QString& why);

  // One sentence: "All 4 photos done in 12 s. None failed.",
  // "3 of 5 photos done in 12 s. 2 failed.", "No photos in that drop.". What
  // was left out is told in place of "None failed." ("All 4 photos done in
  // 12 s. 1 item was left out: notes.txt is not a photo.") or after "No photos
  // in that drop:"; beside failures, the failure list tells it. After "Stop",
  // the photos it ended or never started are told apart from those that
  // failed ("3 of 10 photos done in 12 s. 1 failed. 6 stopped.").
  QString summary() const;
  // The summary and, after it, the doubtful cut-outs ("… None failed. 2 look
  // doubtful."), as the line under the drop zone tells the run.
  QString outcomeText() const;
  // The failed photos with their reasons, a line each ("<path>: <reason>"),
  // as copied to the clipboard.
  QString failureList() const;
  // "2 items were left out: notes.txt is not a photo, locked/ cannot be
  // read."; empty when none.
  QString leftOutText() const;

  // What "Open folder" opens: the one folder that received cut-outs, or the
  // deepest folder that holds all of them when there were several
  // ("/p/trip" for "/p/trip/u2net" and "/p/trip/day 2/u2net"); empty when
  // none received any.
  QString folderToOpen() const;

  // A run's duration for people: "less than a second", "12 s", "2 min 5 s",
  // "1 h 2 min".
  static QString durationText(qint64 milliseconds);
};
