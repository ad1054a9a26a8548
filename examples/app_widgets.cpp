// The kit's shared widgets in the Brenmoor theme: the app bar with the badge,
// the title and the dark-mode icon, and a bordered container around a
// drop-down.
//
//   app_widgets [--dark] [--screenshot FILE]

#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

#include "app/state/zr_multi_provider.h"
#include "app/state/zr_provider.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/widgets/header_icon.h"
#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/zr_app_bar.h"
#include "app/widgets/zr_border_container.h"
#include "app/widgets/zr_scaffold.h"
#include "app/widgets/zr_text.h"
#include "examples/screenshot.h"
#include "toolkit/foundation/application.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/dropdown_button.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/text.h"
#include "toolkit/qt/widget_view.h"

using namespace toolkit;

int main(int argc, char** argv) {
  Application app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("dark"), QStringLiteral("Dark mode.")});
  parser.addOption({QStringLiteral("screenshot"), QStringLiteral("Grab to FILE and quit."),
                    QStringLiteral("FILE")});
  // Reads the arguments from the application object, so that has to exist first. An unknown option
  // ends the program here with an error message.
  parser.process(app);
  const QString title = QStringLiteral("ZR - background remover");

  // The first string of each item is its value. The drop-down below starts on "isnet-general-use",
  // which is one of these.
  std::vector<DropdownMenuItem<QString>> items;
  for (const char* name : {"isnet-general-use", "u2net", "silueta"}) {
    items.push_back({QString::fromLatin1(name), std::make_shared<Text>(QString::fromLatin1(name)),
                     QString::fromLatin1(name)});
  }
  const bool dark = parser.isSet(QStringLiteral("dark"));
  // The icon shows the mode one would switch to: lightMode while the page is dark, darkMode while
  // it is light. The drop-down gets a callback that does nothing rather than an empty one, which
  // is how the gallery makes its disabled drop-down.
  auto page = std::make_shared<ZRScaffold>(
      std::make_shared<ZRAppBar>(
          std::make_shared<Row>(std::vector<WidgetRef>{std::make_shared<HeaderIcon>(title),
                                                       std::make_shared<SizedBox>(12.0, 0.0),
                                                       std::make_shared<ZRText>(title)}),
          std::vector<WidgetRef>{std::make_shared<Padding>(
              EdgeInsets::only(0, 0, 12, 0),
              std::make_shared<ZRIcon>(dark ? ZRIcons::lightMode : ZRIcons::darkMode))}),
      std::make_shared<Padding>(
          EdgeInsets::all(24),
          std::make_shared<Column>(std::vector<WidgetRef>{std::make_shared<ZRBorderContainer>(
              QStringLiteral("AI Model"),
              std::make_shared<DropdownButton<QString>>(
                  DropdownButtonOptions<QString>{.items = items,
                                                 .value = QStringLiteral("isnet-general-use"),
                                                 .onChanged = [](const QString&) {},
                                                 .underline = false}))})));

  // Declared after `title`, `dark` and `page`, so it is destroyed before them. The builder lambda
  // given to setRoot() captures those three by reference and relies on that order.
  WidgetView view;
  view.resize(700, 260);
  // The ZRScaffoldModel provider wraps the MaterialApp, which puts it above the ZRScaffold in
  // `page` as well.
  view.setRoot(std::make_shared<ZRMultiProvider>(
      std::vector<WrapperRef>{std::make_shared<ZRProvider<ZRScaffoldModel>>(
          [](BuildContext&) { return std::make_shared<ZRScaffoldModel>(); })},
      [&](BuildContext&, const WidgetRef&) -> WidgetRef {
        // Both themes are handed over whatever the option says; `themeMode` alone decides which
        // one is in force.
        return std::make_shared<MaterialApp>(MaterialAppOptions{
            .title = title,
            .theme = std::make_shared<const ThemeData>(ThemeBrenmoor::instance().light()),
            .darkTheme = std::make_shared<const ThemeData>(ThemeBrenmoor::instance().dark()),
            .themeMode = dark ? ThemeMode::dark : ThemeMode::light,
            .home = page});
      }));
  view.show();
  // Comes between show() and exec(): there has to be a window to grab, and a Qt quit takes effect
  // only once the event loop runs.
  if (parser.isSet(QStringLiteral("screenshot"))) {
    screenshotAndQuit(view, parser.value(QStringLiteral("screenshot")));
  }
  return app.exec();
}
