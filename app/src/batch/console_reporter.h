#pragma once

#include <QString>

#include "app/src/batch/batch_hooks.h"

// The console lines of a run with `model`, each a whole line on standard
// output: "IN: <path>" when a photo starts; "FAILED: <path>: <reason>" when
// it did not get its whole result, then "OUT: <path>", once it has been
// collected; a line when the background tool is missing, with the number of
// photos not processed; a line when the model is fetched with the first
// photo; the elapsed time (formatDuration) at the end.
BatchHooks consoleReporter(const QString& model);
