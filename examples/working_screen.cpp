// The working screen in a 700 x 560 window, in any of its looks, for
// screenshots: idle, a drag over the zone, or busy with a count; with --tab,
// the keyboard focus moved N times by Tab.
//
//   working_screen [--dark] [--drag] [--busy N] [--looking] [--tab N]
//                  [--outcome DONE/FAILED[/LEFT-OUT]] [--not-started N]
//                  [--failures] [--failures-end] [--quit N] [--fetching]
//                  [--screenshot FILE]
#include <QApplication>
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QTimer>

#include "app/appearance/models/zr_dark_mode_model.h"
#include "app/src/pages/process_page.h"
#include "app/state/zr_multi_provider.h"
#include "app/state/zr_provider.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/widgets/zr_scaffold_model.h"
#include "examples/screenshot.h"
#include "toolkit/foundation/application.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/scroll_view.h"
#include "toolkit/qt/widget_view.h"
#include "toolkit/testing/render_tester.h"
#include "toolkit/testing/view_finder.h"

using namespace toolkit;
using testkit::ViewFinder;

int main(int argc, char** argv) {
  Application app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("dark"), QStringLiteral("Dark mode.")});
  parser.addOption({QStringLiteral("drag"), QStringLiteral("A drag over the drop zone.")});
  parser.addOption({QStringLiteral("busy"), QStringLiteral("N photos left."), QStringLiteral("N")});
  parser.addOption(
      {QStringLiteral("looking"), QStringLiteral("Dropped folders are being looked through.")});
  parser.addOption({QStringLiteral("outcome"),
                    QStringLiteral("A run ended: DONE/FAILED photos[/LEFT-OUT other items]."),
                    QStringLiteral("DONE/FAILED")});
  parser.addOption({QStringLiteral("not-started"),
                    QStringLiteral("With --outcome: N photos not started."), QStringLiteral("N")});
  parser.addOption({QStringLiteral("failures"), QStringLiteral("The failure list shown.")});
  parser.addOption({QStringLiteral("failures-end"),
                    QStringLiteral("The failure list shown, End pressed in it.")});
  parser.addOption(
      {QStringLiteral("quit"), QStringLiteral("Quit asked with N running."), QStringLiteral("N")});
  parser.addOption(
      {QStringLiteral("fetching"), QStringLiteral("The first photo fetches the model.")});
  parser.addOption(
      {QStringLiteral("tab"), QStringLiteral("Press Tab N times."), QStringLiteral("N")});
  parser.addOption({QStringLiteral("screenshot"), QStringLiteral("Grab to FILE and quit."),
                    QStringLiteral("FILE")});
  parser.process(app);

  const QString title = QStringLiteral("ZR - background remover");
  const bool dark = parser.isSet(QStringLiteral("dark"));
  WidgetView view;
  view.resize(700, 560);
  view.setRoot(std::make_shared<ZRMultiProvider>(
      std::vector<WrapperRef>{std::make_shared<ZRProvider<ZRScaffoldModel>>([](BuildContext&) {
                                return std::make_shared<ZRScaffoldModel>();
                              }),
                              std::make_shared<ZRProvider<ZRDarkModeModel>>([dark](BuildContext&) {
                                auto model = std::make_shared<ZRDarkModeModel>();
                                model->mode = dark ? ThemeMode::dark : ThemeMode::light;
                                return model;
                              })},
      [&](BuildContext&, const WidgetRef&) -> WidgetRef {
        return std::make_shared<MaterialApp>(MaterialAppOptions{
            .title = title,
            .theme = std::make_shared<const ThemeData>(ThemeBrenmoor::instance().light()),
            .darkTheme = std::make_shared<const ThemeData>(ThemeBrenmoor::instance().dark()),
            .themeMode = dark ? ThemeMode::dark : ThemeMode::light,
            .home = std::make_shared<ProcessPage>(title)});
      }));
  view.show();

  // Puts the page in the asked-for look once it is built.
  ViewFinder finder(view);
  QTimer::singleShot(100, &view, [&] {
    auto& page = finder.stateOfType<ProcessPageState>();
    if (parser.isSet(QStringLiteral("drag"))) page.ON_DragEntered();
    if (parser.isSet(QStringLiteral("looking"))) {
      page.setState([&] { page.walkingFolders = true; });
    }
    if (parser.isSet(QStringLiteral("busy"))) {
      page.setState([&] { page.remainingCount = parser.value(QStringLiteral("busy")).toInt(); });
    }
    if (parser.isSet(QStringLiteral("outcome"))) {
      const QStringList counts = parser.value(QStringLiteral("outcome")).split(QLatin1Char('/'));
      RunReport report{.done = counts.value(0).toInt(),
                       .elapsedMs = 83'400,
                       .resultFolders = {QStringLiteral("/home/me/Pictures/u2net")},
                       .leftOut = counts.value(2).toInt()};
      const QStringList reasons = {
          QStringLiteral(
              "rembg exited with 1: cannot identify image file '/home/me/Pictures/broken.jpg'"),
          QStringLiteral("rembg exited with 1: Failed to download u2net.onnx: no network"),
          QStringLiteral(
              "the cut-out was kept, but its EXIF was not copied: exiftool exited with 1: "
              "Error: Not a valid PNG (looks more like a JPEG)")};
      for (int at = 0; at < counts.value(1).toInt(); ++at) {
        report.failures.push_back({QStringLiteral("/home/me/Pictures/photo %1.jpg").arg(at + 1),
                                   reasons[at % reasons.size()]});
      }
      report.notStarted = parser.value(QStringLiteral("not-started")).toInt();
      report.photos = report.done + static_cast<int>(report.failures.size()) + report.notStarted;
      page.setState([&] {
        page.lastRun = report;
        page.showingFailures = parser.isSet(QStringLiteral("failures")) ||
                               parser.isSet(QStringLiteral("failures-end"));
      });
    }
    if (parser.isSet(QStringLiteral("quit"))) {
      page.setState([&] {
        page.remainingCount = parser.value(QStringLiteral("quit")).toInt();
        page.askingToQuit = true;
      });
    }
    if (parser.isSet(QStringLiteral("fetching"))) {
      page.setState([&] {
        page.remainingCount = 5;
        page.fetchingModel = QStringLiteral("u2net");
      });
    }
  });
  // Once the window is active, as it is under the user's keyboard.
  view.activateWindow();
  QTimer::singleShot(300, &view,
                     [&] { pressTab(view, parser.value(QStringLiteral("tab")).toInt()); });
  if (parser.isSet(QStringLiteral("failures-end"))) {
    QTimer::singleShot(400, &view, [&] {
      for (Element* list : finder.elementsOfType<ScrollView>()) {
        QWidget* widget = testkit::RenderTester::qwidgetOf(*list);
        widget->setFocus(Qt::TabFocusReason);
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(widget, &end);
      }
    });
  }
  if (parser.isSet(QStringLiteral("screenshot")))
    screenshotAndQuit(view, parser.value(QStringLiteral("screenshot")));
  return app.exec();
}
