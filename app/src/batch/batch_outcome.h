#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One photo that did not get its whole result, and why.
struct BatchFailure {
  QString path;
  QString reason;
};

// What a run did.
struct BatchOutcome {
  int collected = 0;                   // jobs that ended, failed ones included
  int done = 0;                        // photos that got their whole result
  std::vector<BatchFailure> failures;  // in the order the photos were given
  int stopped = 0;                     // among the failures: ended by a stop while they ran
  int notStarted = 0;                  // photos left out: the tool was missing, or a stop
  qint64 elapsedMs = 0;
  // The folders that received a cut-out, in the order of their first one.
  QStringList resultFolders;
};
