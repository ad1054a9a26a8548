#include "app/main.h"

#include <optional>

#include "app/src/application/application_title.h"
#include "app/src/application/my_app.h"
#include "app/src/cli/command_line_run.h"
#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/local_services.h"
#include "app/tools/services/exif_service.h"
#include "app/widgets/application/zr_failed_application.h"
#include "toolkit/engine/engine.h"
#include "toolkit/foundation/application.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/foundation/console.h"
#include "toolkit/foundation/logger.h"
#include "toolkit/foundation/unhandled_failure.h"
#include "toolkit/foundation/worker.h"
#include "toolkit/plugins/window_manager.h"

using namespace toolkit;

namespace {

const QSize kWindowSize(700, 560);

// The console listener stays subscribed for the life of the program.
LogSubscription& consoleListener() {
  static LogSubscription subscription;
  return subscription;
}

// Every record is written as "SEVERE", whatever its own level.
void writeRecord(const LogRecord& record) {
  // The three texts go in by one arg() call, so a "%1" inside a message is not taken for a
  // placeholder.
  writeLine(QStringLiteral("SEVERE: %1: %2:%3")
                .arg(record.loggerName, record.message, record.time.toString(Qt::ISODateWithMs)));
}

Task<void> setUpWindowWhenReady() {
  co_await WindowManager::waitUntilReadyToShow();
  co_await WindowManager::setTitle(applicationTitle());
  co_await WindowManager::setSize(kWindowSize);
  // Equal minimum and maximum sizes pin the window at 700 x 560.
  co_await WindowManager::setMinimumSize(kWindowSize);
  co_await WindowManager::setMaximumSize(kWindowSize);
  co_await WindowManager::setMaximizable(false);
  // Comes last, when title and sizes are already in place.
  co_await WindowManager::show();
}

// The tools' checks and, when both are there, the working screen; otherwise
// the failed-start screen. A missing tool's screen offers "Check again", which
// runs this once more.
Task<void> startWhenToolsArePresent(AppRootFactory makeAppRoot) {
  QString failure;
  bool toolMissing = false;
  try {
    LocalServices::require({LocalService::exifService, LocalService::removeBackground});
    co_await WindowManager::ensureInitialized();
    unawaited(setUpWindowWhenReady());
    runApp(makeAppRoot());
    co_return;
  } catch (const LocalServiceNotPresentException& missingTool) {
    failure = missingTool.message;
    toolMissing = true;
  } catch (...) {
    // Anything else would leave an empty window with nothing said.
    failure = QString::fromStdString(describeFailure(std::current_exception()));
    writeLine(QStringLiteral("Start-up failed: ") + failure);
  }
  std::function<void()> checkAgain;
  if (toolMissing) {
    // After the click that asked: the screen it came from goes.
    checkAgain = [makeAppRoot] {
      Binding::instance().postMicrotask(
          [makeAppRoot] { unawaited(startWhenToolsArePresent(makeAppRoot)); });
    };
  }
  runApp(std::make_shared<ZRFailedApplication>(applicationTitle(), failure, checkAgain));
}

}  // namespace

Task<void> appMain(AppRootFactory makeAppRoot) {
  // Platform calls below need the binding before the first frame.
  Binding::instance();
  Logger::root().setLevel(Level::ALL);
  consoleListener() = Logger::root().onRecord(writeRecord);

  // Stand-ins for exiftool that a killed run left behind.
  ExifService::removeStaleLinks();
  co_await startWhenToolsArePresent(std::move(makeAppRoot));
}

void app_main() {
  unawaited(appMain([] { return std::make_shared<MyApp>(); }));
}

int app_command_line(int argc, char** argv) {
  // Must exist before arguments() is asked for; mid(1) then drops the program's own name.
  toolkit::CoreApplication application(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral(ZR_VERSION));
  return toolkit::leaveProgram(runCommandLine(QCoreApplication::arguments().mid(1)));
}
