#pragma once

#include <QList>

#include "app/src/batch/batch_runner.h"
#include "app/src/batch/left_out.h"
#include "toolkit/foundation/file.h"

// The end of a command-line run on standard error: "Done: X of N photos.",
// then "Failed: K:" with each failed photo and its reason in the order the
// photos were given, then "Not started: M." after a stop or with the tool
// missing, then "Left out: L:" with each path the rule of which paths are
// photos left out and why. Returns the exit status: 130 after Ctrl+C, 1 when
// any photo failed or was not started or anything was left out, else 0. Main
// thread only.
int writeRunSummary(const BatchOutcome& outcome, const QList<toolkit::File>& photos,
                    const QList<LeftOut>& leftOut, bool interrupted);
