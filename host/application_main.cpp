#include "host/application_main.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#include "app/core/zr_program_names.h"
#include "app/src/cli/exit_status.h"
#include "host/after_first_paint.h"
#include "host/app_delegate.h"
#include "host/main_window.h"
#include "host/program_icon.h"
#include "host/test_hooks.h"
#include "toolkit/foundation/application.h"
#include "toolkit/foundation/end_signals.h"
#include "toolkit/foundation/worker.h"

int applicationMain(int argc, char** argv) {
  toolkit::Application application(argc, argv);
  // Names the per-user preference store: the one settings file.
  QCoreApplication::setOrganizationName(QString::fromLatin1(ZRProgramNames::kOrganization));
  QCoreApplication::setApplicationName(QString::fromLatin1(ZRProgramNames::kApplication));
  const AppDelegate delegate;
  delegate.install(application);

  QCommandLineParser parser;
  const QCommandLineOption dumpState(
      QStringLiteral("dump-window-state-to"),
      QStringLiteral("Keep FILE up to date with the window's state (tests)."),
      QStringLiteral("FILE"));
  const QCommandLineOption firstFrame(
      QStringLiteral("report-first-frame"),
      QStringLiteral("Print \"first frame\" once the content has painted."));
  const QCommandLineOption screenshot(
      QStringLiteral("screenshot"),
      QStringLiteral("Grab the window to FILE once settled, and quit."), QStringLiteral("FILE"));
  const QCommandLineOption withMenu(
      QStringLiteral("screenshot-with-menu"),
      QStringLiteral("With --screenshot: open the first menu and take the screen around it."));
  parser.addOptions({dumpState, firstFrame, screenshot, withMenu});
  parser.addPositionalArgument(QStringLiteral("paths"),
                               QStringLiteral("Photos and folders to process, as if dropped."),
                               QStringLiteral("[paths...]"));
  // Qt's own options (-platform, -style, ...) were taken by the application
  // object already: anything else that looks like an option is a mistake, as
  // on the command line.
  if (!parser.parse(QCoreApplication::arguments())) {
    std::fprintf(stderr, "cutwell: %s\nTry 'cutwell --help'.\n", qPrintable(parser.errorText()));
    return exitCode(ExitStatus::usageError);
  }

  toolkit::EngineOptions engine = toolkit::EngineOptions::defaultApplication();
  engine.failedStartStatus = exitCode(ExitStatus::programBroken);
  MainWindow window(std::move(engine));
  window.show();
  // A desktop decodes every size of the icon as it is set: after the first
  // frame, not before it.
  afterFirstPaint(window, [&window] { window.setWindowIcon(programIcon()); });
  QStringList paths;
  for (const QString& path : parser.positionalArguments())
    paths << QFileInfo(path).absoluteFilePath();
  window.openPaths(paths);
  WindowStateDump dump(window, parser.value(dumpState));
  FirstFrameReporter reporter(window.engineView(), parser.isSet(firstFrame));
  screenshotAndQuit(window, parser.value(screenshot), parser.isSet(withMenu));
  // Ended from outside: wound down like "Stop and quit", then the status a
  // shell expects of a program ended by that signal.
  const toolkit::EndSignals endSignals([&window](int) { window.endFromOutside(); });
  const int status = application.exec();
  return toolkit::leaveProgram(endSignals.exitCodeOr(status));
}
