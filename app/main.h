#pragma once

#include <QtGlobal>
#include <functional>

#include "toolkit/foundation/task.h"
#include "toolkit/widgets/widget.h"

// Makes the root of the user interface for a successful start-up.
using AppRootFactory = std::function<toolkit::WidgetRef()>;

// The start-up, in this order: readies the toolkit's binding; lets every log
// record pass the root logger and writes each on standard output as
// "SEVERE: <logger name>: <message>:<time>"; checks that exiftool and then
// rembg are installed; initialises the window manager, attaches the window
// set-up (title, fixed 700 x 560 size, not maximisable, shown) to run once
// the window is ready, and shows `makeAppRoot()`.
//
// A missing tool shows ZRFailedApplication with the install hints instead, and
// the window keeps the title and frame the host gave it. Any other failure of
// those steps is written on standard output and shown on the same screen,
// with its text as the message. A failure of the window set-up surfaces as an
// unhandled failure; the screen stays.
//
// Completes once a root has been handed to the engine; the window set-up may
// still be running then. Main thread only, inside a running engine.
toolkit::Task<void> appMain(AppRootFactory makeAppRoot);

// The entry point the engine calls: appMain with MyApp as the root.
extern "C" Q_DECL_EXPORT void app_main();

// The command line without a window (see runCommandLine): makes the toolkit's
// application object for a program without windows, runs, and returns the
// exit status. `argv` as main() got it.
extern "C" Q_DECL_EXPORT int app_command_line(int argc, char** argv);
