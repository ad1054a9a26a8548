#pragma once

#include <QStringList>

// cutwell without its window: `cutwell --model NAME [--jobs N] PATH...` runs
// the photos given (and those in the folders given) through the same intake
// filter, per-image job and batch runner as the window, writing the same
// "IN: " / "OUT: " / elapsed lines on standard output. On a terminal a live
// progress line is kept on standard error; at the end a summary goes there:
// how many done, how many failed, and each failed photo with its reason.
//
// Ctrl+C stops starting photos and lets the running ones finish; a second
// Ctrl+C ends their tools too: those photos count as failed and what their
// tools wrote under a result name is removed.
//
// Returns the exit status (ExitStatus): done when every photo got its
// result, someFailed, usageError, toolMissing (each missing tool named on
// standard error, then its install hints), interrupted by Ctrl+C.
// `arguments` come after the program's name. Needs the toolkit's application
// object, with its event loop not running yet; main thread only.
int runCommandLine(const QStringList& arguments);
