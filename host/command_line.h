#pragma once

#include <optional>
#include <string>

// Whether the arguments ask for the command line rather than the window: only
// the command line's own options do (its rows of ProgramOptions::kOptions:
// -m/--model, -j/--jobs, --per-photo, -h/--help, --version, --list-models,
// also written "--model=NAME"), up to a "--". Paths alone, and Qt's options
// (-platform, -style, ...), open the window.
bool wantsCommandLine(int argc, char** argv);

// For arguments that open the window: the first word before any "--" that
// begins with "-" and is not one of the window's rows of
// ProgramOptions::kOptions (the options Qt's applications document:
// -platform, -style, -display, -geometry, -reverse, -qwindow..., -session,
// -stylesheet, -plugin, -platformpluginpath, -platformtheme, -nograb, -dograb,
// -sync, -fontengine, -name, -title, -visual, -ncols, -cmap, -widgetcount,
// with one dash or two, each with its value; and the window's own for tests);
// nothing when there is none. Looked at before Qt starts, which without a
// display could only abort.
std::optional<std::string> unknownWindowOption(int argc, char** argv);

// Loads the App library from beside the executable and runs its command
// line; returns its exit status, or ExitStatus::programBroken with a message
// when the library or its entry point cannot be found.
int runCommandLine(int argc, char** argv);
