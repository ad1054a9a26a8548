#pragma once

// The program: the application object with its delegate (Qt's own options
// such as -platform are its), the main window loaded from its resource with
// the program's icon and shown, then the event loop. Paths among the
// arguments (photos, folders) go to the application as if dropped. Returns the loop's
// exit code: 0 after the last window closed, 1 when the application library
// could not be started.
//
// Options for tests and benchmarks only:
//   --dump-window-state-to FILE   keep FILE up to date with the window's state
//   --report-first-frame          print "first frame" once the application's
//                                 content has painted
//   --screenshot FILE             grab the window to FILE once settled, and quit
//   --screenshot-with-menu        with --screenshot: the File menu open
int applicationMain(int argc, char** argv);
