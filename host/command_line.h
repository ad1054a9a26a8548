#pragma once

// Whether the arguments ask for the command line rather than the window: only
// the command line's own options do (-m/--model, -j/--jobs, -h/--help,
// --version, --list-models, also written "--model=NAME"), up to a "--".
// Paths alone, and Qt's options (-platform, -style, ...), open the window.
bool wantsCommandLine(int argc, char** argv);

// Loads the App library from beside the executable and runs its command
// line; returns its exit status, or ExitStatus::programBroken with a message
// when the library or its entry point cannot be found.
int runCommandLine(int argc, char** argv);
