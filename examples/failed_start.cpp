// The failed-start screen as the tool check leaves it, for screenshots: the
// message is the one the check gives with the tools on PATH (run it with a
// PATH that lacks exiftool, rembg or both). With --tab, the keyboard focus
// moved N times by Tab.
//
//   failed_start [--tab N] [--screenshot FILE]
#include <QCommandLineParser>
#include <QTimer>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/local_services.h"
#include "app/widgets/application/zr_failed_application.h"
#include "examples/screenshot.h"
#include "toolkit/foundation/application.h"
#include "toolkit/qt/widget_view.h"

int main(int argc, char** argv) {
  toolkit::Application app(argc, argv);
  QCommandLineParser parser;
  parser.addOption(
      {QStringLiteral("tab"), QStringLiteral("Press Tab N times."), QStringLiteral("N")});
  parser.addOption({QStringLiteral("screenshot"), QStringLiteral("Grab to FILE and quit."),
                    QStringLiteral("FILE")});
  parser.process(app);

  QString message = QStringLiteral("Both tools were found.");
  try {
    LocalServices::require({LocalService::exifService, LocalService::removeBackground});
  } catch (const LocalServiceNotPresentException& missing) {
    message = missing.message;
  }
  toolkit::WidgetView view;
  view.resize(800, 600);
  view.setRoot(
      std::make_shared<ZRFailedApplication>(QStringLiteral("ZR - background remover"), message));
  view.show();
  view.activateWindow();
  QTimer::singleShot(300, &view,
                     [&] { pressTab(view, parser.value(QStringLiteral("tab")).toInt()); });
  if (parser.isSet(QStringLiteral("screenshot")))
    screenshotAndQuit(view, parser.value(QStringLiteral("screenshot")));
  return app.exec();
}
