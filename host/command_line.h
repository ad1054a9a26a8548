#pragma once

// Whether the arguments ask for the command line rather than the window: any
// argument but the window's own options (see applicationMain) does.
bool wantsCommandLine(int argc, char** argv);

// Loads the App library from beside the executable and runs its command
// line; returns its exit status, or ExitStatus::programBroken with a message
// when the library or its entry point cannot be found.
int runCommandLine(int argc, char** argv);
