#pragma once

#include <QGuiApplication>

// The program's answers to the desktop's questions about the application as a
// whole. Main thread only.
class AppDelegate {
 public:
  // Yes: closing the last window ends the program.
  bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }
  // Yes: window state that the desktop restores is only decoded securely. Qt
  // restores no state of its own on Linux, so this answer is for the macOS
  // bundle's platform; the program stores nothing but its preferences.
  bool applicationSupportsSecureRestorableState() const { return true; }

  // Makes `application` follow the answers.
  void install(QGuiApplication& application) const;
};
