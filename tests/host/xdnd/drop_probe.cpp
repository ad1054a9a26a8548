// A window whose whole content is the toolkit's drop target. Prints "ready"
// once shown, then each URL of the first drop on a line of its own, then
// "done", and ends.
//
//   drop_probe X Y
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "toolkit/foundation/application.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/qt/widget_view.h"

using namespace toolkit;

int main(int argc, char** argv) {
  Application application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() != 3) return 2;
  WidgetView view;
  view.setRoot(std::make_shared<DropTarget>(
      DropTargetOptions{.onDragDone =
                            [](const QStringList& urls) {
                              for (const QString& url : urls) std::printf("%s\n", qPrintable(url));
                              std::printf("done\n");
                              std::fflush(stdout);
                              QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
                            }},
      std::make_shared<SizedBox>(300.0, 300.0)));
  view.move(args[1].toInt(), args[2].toInt());
  view.resize(300, 300);
  view.show();
  QTimer::singleShot(300, [] {
    std::printf("ready\n");
    std::fflush(stdout);
  });
  QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
  return application.exec();
}
