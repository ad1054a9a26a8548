// The working screen in a 700 x 560 window, in any of its looks, for
// screenshots: idle, a drag over the zone, or busy with a count; with --tab,
// the keyboard focus moved N times by Tab. With --results, the results grid
// after two runs (cut-outs of several shapes, doubtful ones, failures); with
// --keys, keys pressed in it (as "Tab,Right,Space,Menu"; an open menu takes
// them). Its first tile was tried with a second model. With --cut-outs, the
// tiles that succeeded show real photos and the real tool's cut-outs of them
// from FOLDER (each NAME.jpg beside its NAME.png, in name order) instead of
// drawn shapes.
//
//   working_screen [--dark] [--drag] [--busy N] [--looking] [--tab N]
//                  [--outcome DONE/FAILED[/LEFT-OUT]] [--not-started N]
//                  [--failures] [--failures-end] [--quit N] [--fetching]
//                  [--results [--cut-outs FOLDER]] [--keys K,K...] [--starting]
//                  [--refused] [--stopped N] [--screenshot FILE]
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include "app/appearance/models/zr_dark_mode_model.h"
#include "app/src/pages/process_page.h"
#include "app/state/zr_multi_provider.h"
#include "app/state/zr_provider.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/widgets/zr_scaffold_model.h"
#include "examples/screenshot.h"
#include "toolkit/foundation/application.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/scroll_view.h"
#include "toolkit/qt/widget_view.h"
#include "toolkit/testing/render_tester.h"
#include "toolkit/testing/view_finder.h"

using namespace toolkit;
using testkit::ViewFinder;

namespace {

// A cut-out as the tool writes one: a round subject `share` of the picture's
// width on a transparent ground (tiny: kept almost nothing; whole: removed
// almost nothing).
QString cutout(const QTemporaryDir& folder, const QString& name, double share, int hue) {
  // The format needs an alpha channel, and the file has to be a PNG to keep it.
  QImage image(800, 600, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so the ground has to be cleared before anything is drawn
  // on it.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromHsv(hue, 150, 220));
  // A share of 1 or more covers the whole picture and leaves no transparent pixel.
  if (share >= 1) {
    painter.fillRect(image.rect(), QColor::fromHsv(hue, 60, 200));
  } else {
    // An upright ellipse centred at (400, 300), 1.2 times as high as wide. A share of 0.5 gives
    // 400 by 480, from (200, 60). Above 0.625 the height would pass 600 and be cut off by the
    // picture's edge.
    const double width = 800 * share;
    painter.drawEllipse(QRectF(400 - width / 2, 300 - width * 0.6, width, width * 1.2));
  }
  // Drawing has to be finished before the image is saved.
  painter.end();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  image.save(path, "PNG");
  return path;
}

// The photo that goes with a cut-out: the same hue, on a dull ground. The subject has a fixed size
// here, whatever share the cut-out has. JPEG keeps no transparency, so the format has none.
QString photoFile(const QTemporaryDir& folder, const QString& name, int hue) {
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(hue, 40, 120));
  QPainter painter(&image);
  painter.setBrush(QColor::fromHsv(hue, 150, 220));
  painter.drawEllipse(QRectF(250, 120, 300, 360));
  painter.end();
  const QString path = folder.filePath(name + QStringLiteral(".jpg"));
  image.save(path, "JPEG");
  return path;
}

// A photo and the real tool's cut-out of it.
struct RealCut {
  QString photo;
  QString cutOut;
};

// The pairs in `folder` (NAME.jpg beside NAME.png), in name order; none
// without a folder.
QList<RealCut> realCuts(const QString& folder) {
  QList<RealCut> cuts;
  if (folder.isEmpty()) return cuts;
  const QDir dir(folder);
  for (const QString& photo : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
    const QString cutOut = photo.chopped(4) + QStringLiteral(".png");
    if (dir.exists(cutOut)) cuts.append({dir.filePath(photo), dir.filePath(cutOut)});
  }
  return cuts;
}

// Two runs' results, fed as runs feed them: the tiles that succeeded from
// `real` while it lasts, drawn shapes otherwise.
void feedResults(ProcessPageState& page, const QTemporaryDir& folder, QList<RealCut> real) {
  struct Made {
    const char* name;
    double share;  // 0: failed
    const char* reason;
  };
  const Made first[] = {{"beach", 0.5, nullptr},
                        {"garden", 0.6, nullptr},
                        {"night sky", 0.004, nullptr},
                        {"broken", 0, "rembg exited with 1: cannot identify image file"}};
  const Made second[] = {
      {"portrait", 0.45, nullptr},
      {"wall", 1.0, nullptr},
      {"cat on the sofa with a very long name", 0.55, nullptr},
      {"dog", 0.4, nullptr},
      {"scan", 0,
       "rembg cannot download the model u2net (requests.exceptions.ConnectionError: no network)"},
      {"bike", 0.35, nullptr}};
  int hue = 0;
  // Each run's photos in the order they came.
  qsizetype fedCount = 0;
  // The tried tile shows the real tool's cut-out of its photo with the other
  // IS-Net model, which the real tool can run here too.
  const RealCut tried = real.isEmpty() ? RealCut{} : real.at(0);
  const auto feed = [&](const Made& made) {
    const QString name = QString::fromUtf8(made.name);
    // Doubtful ones (almost nothing kept or removed) stay drawn.
    const bool doubtful = made.share < 0.01 || made.share >= 1;
    if (made.share > 0 && !doubtful && !real.isEmpty()) {
      const RealCut cut = real.takeFirst();
      hue = (hue + 47) % 360;
      page.ON_ResultCollected(PhotoOutcome::done(File(cut.photo), File(cut.cutOut)),
                              QStringLiteral("isnet-general-use"), fedCount++);
      return;
    }
    const File source(photoFile(folder, name, hue));
    const PhotoOutcome outcome =
        made.share > 0 ? PhotoOutcome::done(source, File(cutout(folder, name, made.share, hue)))
                       : PhotoOutcome::failed(source, PhotoStep::cutOut,
                                              ToolFailure{ToolFailureKind::toolFailed,
                                                          QString::fromUtf8(made.reason)});
    hue = (hue + 47) % 360;
    page.ON_ResultCollected(outcome, QStringLiteral("isnet-general-use"), fedCount++);
  };
  // The newest run, shown first, takes the first real cut-outs.
  const QList<RealCut> newest = real.mid(0, 4);
  real = real.mid(4);
  page.results.startRun();
  for (const Made& made : first) feed(made);
  real = newest;
  page.results.startRun();
  for (const Made& made : second) feed(made);
  // The newest run's first photo was tried with another model too.
  const File photo(page.results.at(0).photo());
  if (tried.cutOut.isEmpty()) {
    const File other(cutout(folder, QStringLiteral("portrait u2net"), 0.3, 0));
    page.ON_TriedResult(page.results.at(0).id(), PhotoOutcome::done(photo, other),
                        QStringLiteral("u2net"));
  } else {
    page.ON_TriedResult(page.results.at(0).id(), PhotoOutcome::done(photo, File(tried.cutOut)),
                        QStringLiteral("isnet-anime"));
  }
  page.setState([&] {
    page.lastRun =
        RunReport{.photos = 6,
                  .done = 5,
                  .elapsedMs = 41'000,
                  .failures = {{QStringLiteral("/home/me/Pictures/scan.jpg"),
                                QStringLiteral("rembg exited with 1: Failed to download "
                                               "u2net.onnx: no network")}},
                  .resultFolders = {QStringLiteral("/home/me/Pictures/isnet-general-use")}};
  });
}

// Names must match exactly, case and spaces included: "Tab, Right" yields " Right", which is
// unknown. An unknown name gives 0, and the caller still sends that event.
int keyNamed(const QString& name) {
  if (name == QStringLiteral("Tab")) return Qt::Key_Tab;
  if (name == QStringLiteral("Right")) return Qt::Key_Right;
  if (name == QStringLiteral("Down")) return Qt::Key_Down;
  if (name == QStringLiteral("Space")) return Qt::Key_Space;
  if (name == QStringLiteral("Menu")) return Qt::Key_Menu;
  if (name == QStringLiteral("End")) return Qt::Key_End;
  if (name == QStringLiteral("Up")) return Qt::Key_Up;
  return 0;
}

}  // namespace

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
  parser.addOption({QStringLiteral("results"), QStringLiteral("The results grid of two runs.")});
  parser.addOption({QStringLiteral("cut-outs"),
                    QStringLiteral("With --results: real photos and cut-outs from FOLDER."),
                    QStringLiteral("FOLDER")});
  parser.addOption({QStringLiteral("keys"), QStringLiteral("Keys pressed after --results."),
                    QStringLiteral("K,K...")});
  parser.addOption(
      {QStringLiteral("starting"), QStringLiteral("With --busy: rembg's workers are starting.")});
  parser.addOption(
      {QStringLiteral("refused"), QStringLiteral("With --busy: a drag was refused while busy.")});
  parser.addOption({QStringLiteral("stopped"),
                    QStringLiteral("With --outcome: the run was stopped, N photos with it."),
                    QStringLiteral("N")});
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
  QTemporaryDir resultFiles;
  QTimer::singleShot(100, &view, [&] {
    if (parser.isSet(QStringLiteral("results"))) {
      auto& page = finder.stateOfType<ProcessPageState>();
      feedResults(page, resultFiles, realCuts(parser.value(QStringLiteral("cut-outs"))));
      page.ON_ShowResults(true);
    }
  });
  // The keys once the thumbnails are in; the screenshot follows.
  QTimer::singleShot(1500, &view, [&] {
    WidgetView::flushFrame();
    for (const QString& name :
         parser.value(QStringLiteral("keys")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      // An open menu takes the keys, as it does under the user's keyboard.
      QWidget* target = QApplication::activePopupWidget();
      if (!target) target = QApplication::focusWidget() ? QApplication::focusWidget() : &view;
      QKeyEvent press(QEvent::KeyPress, keyNamed(name), Qt::NoModifier,
                      name == QStringLiteral("Space") ? QStringLiteral(" ") : QString());
      QApplication::sendEvent(target, &press);
      WidgetView::flushFrame();
    }
  });
  QTimer::singleShot(100, &view, [&] {
    auto& page = finder.stateOfType<ProcessPageState>();
    if (parser.isSet(QStringLiteral("drag"))) page.ON_DragEntered();
    if (parser.isSet(QStringLiteral("looking"))) {
      page.setState([&] { page.walkingFolders = true; });
    }
    if (parser.isSet(QStringLiteral("busy"))) {
      page.setState([&] {
        page.remainingCount = parser.value(QStringLiteral("busy")).toInt();
        page.startingTools = parser.isSet(QStringLiteral("starting"));
        page.dragRefused = parser.isSet(QStringLiteral("refused"));
      });
    }
    if (parser.isSet(QStringLiteral("outcome"))) {
      const QStringList counts = parser.value(QStringLiteral("outcome")).split(QLatin1Char('/'));
      RunReport report{.done = counts.value(0).toInt(),
                       .elapsedMs = 83'400,
                       .resultFolders = {QStringLiteral("/home/me/Pictures/u2net")}};
      for (int at = 0; at < counts.value(2).toInt(); ++at) {
        report.leftOut << LeftOut{
            .path = QStringLiteral("/home/me/Pictures/notes %1.txt").arg(at + 1),
            .why = LeftOut::Why::notAPhoto};
      }
      const QStringList reasons = {
          QStringLiteral(
              "rembg exited with 1: cannot identify image file '/home/me/Pictures/broken.jpg'"),
          QStringLiteral("rembg cannot download the model u2net "
                         "(requests.exceptions.ConnectionError: no network)"),
          QStringLiteral(
              "the cut-out was kept, but its EXIF was not copied: exiftool exited with 1: "
              "Error: Not a valid PNG (looks more like a JPEG)")};
      for (int at = 0; at < counts.value(1).toInt(); ++at) {
        report.failures.push_back({QStringLiteral("/home/me/Pictures/photo %1.jpg").arg(at + 1),
                                   reasons[at % reasons.size()]});
      }
      report.notStarted = parser.value(QStringLiteral("not-started")).toInt();
      if (parser.isSet(QStringLiteral("stopped"))) {
        report.notStarted += parser.value(QStringLiteral("stopped")).toInt();
        report.stoppedByPerson = true;
      }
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
  if (parser.isSet(QStringLiteral("screenshot"))) {
    // The results' thumbnails are made on workers: the grab waits for them
    // and for the keys.
    const int wait = parser.isSet(QStringLiteral("results")) ? 1800 : 0;
    QTimer::singleShot(wait, &view, [&] {
      QWidget* popup = QApplication::activePopupWidget();
      if (!popup) return screenshotAndQuit(view, parser.value(QStringLiteral("screenshot")));
      // A menu is a window of its own: drawn into the window's picture where
      // it stands.
      QTimer::singleShot(
          300, &view, [&view, popup, file = parser.value(QStringLiteral("screenshot"))] {
            WidgetView::flushFrame();
            QPixmap shot = view.grab();
            QPainter painter(&shot);
            // A submenu over the menu it opened from: the active one last.
            for (QWidget* open : QApplication::topLevelWidgets()) {
              if (open != popup && open->isVisible() && open->windowType() == Qt::Popup)
                painter.drawPixmap(view.mapFromGlobal(open->pos()), open->grab());
            }
            painter.drawPixmap(view.mapFromGlobal(popup->pos()), popup->grab());
            painter.end();
            const bool saved = shot.save(file);
            std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
            QApplication::exit(saved ? 0 : 1);
          });
    });
  }
  return app.exec();
}
