// The working page with its drop-down list open, from the keyboard: the
// drop-down takes the focus, Space opens the list and Down moves one row
// past the selected model. With --focused the list stays closed and the
// focused button is shown.
//
//   dropdown_popup [--dark] [--focused] [--screenshot FILE]

#include <QCommandLineParser>
#include <QKeyEvent>
#include <QTimer>

#include "examples/process_like_page.h"
#include "examples/screenshot.h"
#include "toolkit/foundation/application.h"
#include "toolkit/material/material_app.h"
#include "toolkit/qt/render_element.h"
#include "toolkit/qt/widget_view.h"
#include "toolkit/widgets/builder.h"

namespace {

using namespace toolkit;

// The drop-down's QWidget in the view's tree, or null.
QWidget* findAnchor(Element& element) {
  if (dynamic_cast<const DropdownAnchor*>(&element.widget())) {
    return static_cast<RenderElement&>(element).qwidget();
  }
  QWidget* found = nullptr;
  element.visitChildren([&](Element& child) {
    if (!found) found = findAnchor(child);
  });
  return found;
}

void press(QWidget* target, int key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

int main(int argc, char** argv) {
  Application app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("dark"), QStringLiteral("Use the dark baseline theme.")});
  parser.addOption(
      {QStringLiteral("focused"), QStringLiteral("Focus the drop-down, leave it closed.")});
  parser.addOption({QStringLiteral("screenshot"),
                    QStringLiteral("Grab the window to FILE and quit."), QStringLiteral("FILE")});
  parser.process(app);

  WidgetView view;
  view.resize(900, 680);
  view.setRoot(std::make_shared<MaterialApp>(MaterialAppOptions{
      .themeMode = parser.isSet(QStringLiteral("dark")) ? ThemeMode::dark : ThemeMode::light,
      .themeAnimationDurationMs = 0,
      .home = std::make_shared<Builder>([](BuildContext& context) {
        return examples::processLikePage(
            context, examples::ProcessLikePageOptions{.onModelChanged = [](const QString& model) {
              std::printf("%s\n", qPrintable(model));
            }});
      })}));
  view.show();
  view.activateWindow();

  const bool open = !parser.isSet(QStringLiteral("focused"));
  QTimer::singleShot(200, &view, [&view, open] {
    WidgetView::flushFrame();
    QWidget* anchor = view.rootElement() ? findAnchor(*view.rootElement()) : nullptr;
    if (!anchor) return;
    anchor->setFocus(Qt::TabFocusReason);
    if (!open) return;
    press(anchor, Qt::Key_Space);
    if (QWidget* list = openDropdownPopup()) press(list, Qt::Key_Down);
  });
  if (parser.isSet(QStringLiteral("screenshot"))) {
    screenshotAndQuit(view, parser.value(QStringLiteral("screenshot")));
  }
  return app.exec();
}
