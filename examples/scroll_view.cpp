// The toolkit's scroll view as a grid of 500 tiles in a 700 x 560 window, in
// the baseline theme: the keyboard moves the focus from the first tile by
// Page Down twice and Right once, so the view has scrolled, the focused tile
// shows its ring and the bar its thumb part way down.
//
//   scroll_view [--dark] [--screenshot FILE]
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QTimer>

#include "examples/screenshot.h"
#include "toolkit/foundation/application.h"
#include "toolkit/material/container.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/scroll_view.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/widget_view.h"
#include "toolkit/testing/render_tester.h"
#include "toolkit/testing/view_finder.h"
#include "toolkit/widgets/builder.h"

using namespace toolkit;
using testkit::ViewFinder;

namespace {

// Serves as the scroll view's item builder. The index counts from 0 and the label from 1, so the
// 500 items read "Tile 1" to "Tile 500".
WidgetRef tile(BuildContext& context, int index) {
  const ColorScheme& colors = Theme::of(context).colorScheme;
  BoxDecoration decoration;
  decoration.color = colors.surfaceContainerHigh;
  // The same radius of 8 goes to the ink well below, so its shape follows the tile's corners.
  decoration.borderRadius = BorderRadius::circular(8);
  return std::make_shared<InkWell>(
      InkWellOptions{.onTap = [] {}, .borderRadius = BorderRadius::circular(8)},
      std::make_shared<Container>(
          ContainerOptions{.alignment = Alignment::center(), .decoration = decoration},
          std::make_shared<Text>(QStringLiteral("Tile %1").arg(index + 1))));
}

// Sends the key straight to the focused widget and returns once it has been handled. Some widget
// must have the focus. It is looked up afresh on each call, because the key before may have moved
// it.
void press(int key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(QApplication::focusWidget(), &event);
}

}  // namespace

int main(int argc, char** argv) {
  Application app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("dark"), QStringLiteral("Use the dark baseline theme.")});
  parser.addOption({QStringLiteral("screenshot"),
                    QStringLiteral("Grab the window to FILE and quit."), QStringLiteral("FILE")});
  parser.process(app);

  WidgetView view;
  view.resize(700, 560);
  // A theme animation of 0 ms leaves no colour change under way when the window is grabbed.
  view.setRoot(std::make_shared<MaterialApp>(MaterialAppOptions{
      .themeMode = parser.isSet(QStringLiteral("dark")) ? ThemeMode::dark : ThemeMode::light,
      .themeAnimationDurationMs = 0,
      .home = std::make_shared<Builder>([](BuildContext& context) -> WidgetRef {
        return std::make_shared<Container>(
            ContainerOptions{.color = Theme::of(context).colorScheme.surface},
            std::make_shared<ScrollView>(ScrollViewOptions{.itemCount = 500,
                                                           .itemBuilder = tile,
                                                           .itemExtent = 120,
                                                           .maxCrossAxisExtent = 160,
                                                           .spacing = 12,
                                                           .padding = EdgeInsets::all(16)}));
      })}));
  view.show();
  view.activateWindow();

  // Lives in main() until exec() returns, so the timer below can hold a reference to it.
  ViewFinder finder(view);
  // 200 ms lets the window appear and build its tiles first, and still comes before the grab,
  // which waits 500 ms.
  QTimer::singleShot(200, &view, [&finder] {
    WidgetView::flushFrame();
    const std::vector<Element*> tiles = finder.elementsOfType<InkWell>();
    // Without a tile there is nothing to focus, and press() needs a focused widget.
    if (tiles.empty()) return;
    // The Tab reason marks the focus as coming from the keyboard, which is what the ring stands
    // for.
    testkit::RenderTester::qwidgetOf(*tiles.front())->setFocus(Qt::TabFocusReason);
    for (const int key : {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Right}) press(key);
  });
  // Without this option no exit is scheduled, and the window stays open until the user closes it.
  if (parser.isSet(QStringLiteral("screenshot"))) {
    screenshotAndQuit(view, parser.value(QStringLiteral("screenshot")));
  }
  return app.exec();
}
