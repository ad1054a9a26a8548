#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "toolkit/engine/engine_view.h"

// Hooks that let tests and benchmarks see the running program from outside.
// Both do nothing unless asked for on the command line. Main thread only.

// Keeps `file` holding a JSON description of `window` for tests: title, the
// Qt platform in use, the sizes its icon comes in, size
// of the window and of the application's area with its limits, where that
// area is on the screen, maximisability, visibility, and what it shows (texts;
// each shown text again with the rectangle it shows in, in screen
// coordinates, so that a test can click it; and the links among the texts
// with their colour and underline). Checked every 50 ms and
// rewritten in one piece when it changed. Inactive for an empty path; a file
// that cannot be written is reported once on standard error.
class WindowStateDump {
 public:
  WindowStateDump(QWidget& window, QString file);

 private:
  void update();

  QPointer<QWidget> window_;
  QString file_;
  QByteArray written_;
  QTimer timer_;
  bool reportedFailure_ = false;
};

// Grabs `window` to the PNG `file` once the start-up has settled (a second
// and a half after the event loop starts), prints where it went, and ends the
// program: 0 when written, 1 otherwise. Inactive for an empty path. With
// `withMenu`, the menu bar's first menu is opened first and the picture is of
// the screen where the window and the menu are.
void screenshotAndQuit(QWidget& window, const QString& file, bool withMenu = false);

// Prints "first frame" on standard output when a widget of the application's
// tree first paints (the engine's view itself does not count).
class FirstFrameReporter final : public QObject {
 public:
  FirstFrameReporter(toolkit::EngineView& view, bool active);
  ~FirstFrameReporter() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> treeView_;
  bool active_;
};
