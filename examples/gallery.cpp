// Every widget of the toolkit on one page, in the light or the dark baseline
// theme.
//
//   gallery [--dark] [--screenshot FILE]
//
// With --screenshot the window is grabbed to FILE (PNG) once it has settled,
// and the program ends.

#include <QCommandLineParser>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "examples/screenshot.h"
#include "toolkit/foundation/application.h"
#include "toolkit/material/app_bar.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/material/dropdown_button.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/input_decorator.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/selectable_text.h"
#include "toolkit/material/svg_picture.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/widget_view.h"
#include "toolkit/widgets/builder.h"

namespace {

using namespace toolkit;

// Returns the base WidgetRef, so calls with different widget types can sit in one list. Only W is
// named by the caller and the argument types are deduced. A bare braced list has no type to
// deduce, so callers spell out std::vector<WidgetRef>{...} or the options type.
template <typename W, typename... A>
WidgetRef make(A&&... args) {
  return std::make_shared<W>(std::forward<A>(args)...);
}

// Without a style the option stays unset, which is different from passing an empty TextStyle.
WidgetRef text(const QString& s, std::optional<TextStyle> style = std::nullopt) {
  return make<Text>(s, TextOptions{.style = std::move(style)});
}

// Ten points make a five-pointed star, stroked in black and not filled. The page shows it at 24.0,
// the size of its view box, and passes the theme's primary colour along with it.
const QByteArray kStar =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\" "
    "fill=\"none\" "
    "stroke=\"#000000\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
    "<polygon points=\"12 2 15 9 22 9 16.5 14 18.5 21 12 17 5.5 21 7.5 14 2 9 9 9\"/>\n</svg>\n";

// The label has a fixed width of 150 and the child takes the rest of the row, so the children of
// all labelled rows start at the same distance from the left.
WidgetRef labelled(const QString& label, WidgetRef child) {
  return make<Padding>(
      EdgeInsets::symmetric(6, 0),
      make<Row>(std::vector<WidgetRef>{make<SizedBox>(150.0, std::nullopt, text(label)),
                                       make<Expanded>(child)}));
}

// Theme::of() needs a context that lies below the MaterialApp, and none exists yet when main()
// calls this function. The Builder puts the reading of the theme off until the page is built
// inside the app.
WidgetRef page() {
  return make<Builder>([](BuildContext& context) -> WidgetRef {
    // `theme` and `scheme` are references used only while the page is being built. The tap, change
    // and drop callbacks below capture nothing, so none of them holds on to either after the build
    // returns.
    const ThemeData& theme = Theme::of(context);
    const ColorScheme& scheme = theme.colorScheme;
    const IconData sun{U'\u2600', QStringLiteral("DejaVu Sans")};

    BoxDecoration rounded;
    rounded.color = scheme.primaryContainer;
    rounded.borderRadius = BorderRadius::circular(12);
    // The container that uses this decoration is 40 by 40; with equal sides the circle fills it.
    BoxDecoration circle;
    circle.color = scheme.tertiary;
    circle.shape = BoxShape::circle;
    circle.border = Border::all(BorderSide{.color = Colors::white, .width = 2});

    // One outline serves as both `border` and `enabledBorder`. The drop-down placed inside this
    // decoration turns its own underline off, so the frame is not doubled by a second line.
    InputBorder outline = InputBorder::outline(BorderSide{.color = scheme.primary, .width = 1},
                                               BorderRadius::circular(5));
    InputDecoration decoration{.labelText = QStringLiteral("AI Model"),
                               .labelStyle = TextStyle{.color = scheme.primary, .fontSize = 14},
                               .border = outline,
                               .enabledBorder = outline};
    // Shared by the enabled and the disabled drop-down. It is passed by name and not moved, so it
    // is still whole for the second one.
    std::vector<DropdownMenuItem<QString>> models;
    for (const char* name : {"isnet-general-use", "u2net", "silueta"}) {
      models.push_back(
          {QString::fromLatin1(name), text(QString::fromLatin1(name)), QString::fromLatin1(name)});
    }

    // The spans are joined with nothing between them, so the spaces are part of the strings:
    // "Selectable text with " + "a link" + " inside." Only the middle span has a colour and a tap
    // callback.
    TextSpan rich{.text = QStringLiteral("Selectable text with "),
                  .children = {TextSpan{.text = QStringLiteral("a link"),
                                        .style = TextStyle{.color = scheme.primary},
                                        .onTap = [] { std::puts("link tapped"); }},
                               TextSpan{.text = QStringLiteral(" inside.")}}};

    // The labelled rows come first; the last entry is an Expanded placed directly in the Column,
    // without labelled(), so the drop area takes the height the others leave. In the "Tap area"
    // row the Align lets the InkWell keep the size of its padded text instead of filling the
    // width. "Disabled" differs from the row before it by its empty `onChanged`. The callbacks
    // print to standard output, so each tap, choice or drop can be followed from a terminal, with
    // dropped URLs on one line separated by spaces.
    std::vector<WidgetRef> rows = {
        labelled(
            QStringLiteral("Text styles"),
            make<Column>(std::vector<WidgetRef>{text(QStringLiteral("Title large"),
                                                     theme.textTheme.titleLarge),
                                                text(QStringLiteral("Body medium, the default"))},
                         FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start})),
        labelled(QStringLiteral("Rich text"), make<SelectableText>(rich)),
        labelled(QStringLiteral("Boxes"),
                 make<Row>(
                     std::vector<WidgetRef>{
                         make<Container>(ContainerOptions{.alignment = Alignment::center(),
                                                          .decoration = rounded,
                                                          .width = 120.0,
                                                          .height = 40.0},
                                         text(QStringLiteral("Rounded"),
                                              TextStyle{.color = scheme.onPrimaryContainer})),
                         make<SizedBox>(16.0, 0.0),
                         make<Container>(ContainerOptions{.alignment = Alignment::center(),
                                                          .decoration = circle,
                                                          .width = 40.0,
                                                          .height = 40.0},
                                         make<Icon>(sun, IconOptions{.size = 20.0,
                                                                     .color = scheme.onTertiary})),
                         make<SizedBox>(16.0, 0.0),
                         make<Opacity>(0.4, text(QStringLiteral("40% opacity"))),
                         make<SizedBox>(16.0, 0.0), make<SvgPicture>(kStar, 24.0, scheme.primary)},
                     FlexOptions{.mainAxisSize = MainAxisSize::min})),
        labelled(
            QStringLiteral("Tap area"),
            make<Align>(Alignment::centerLeft(),
                        make<InkWell>(InkWellOptions{.onTap = [] { std::puts("tapped"); },
                                                     .borderRadius = BorderRadius::circular(8)},
                                      make<Padding>(EdgeInsets::symmetric(8, 12),
                                                    text(QStringLiteral("Tap me"),
                                                         TextStyle{.color = scheme.primary}))))),
        labelled(
            QStringLiteral("Drop-down"),
            make<InputDecorator>(
                decoration, make<DropdownButton<QString>>(DropdownButtonOptions<QString>{
                                .items = models,
                                .value = QStringLiteral("isnet-general-use"),
                                .onChanged = [](const QString& v) { std::puts(qPrintable(v)); },
                                .underline = false}))),
        labelled(QStringLiteral("Disabled"),
                 make<DropdownButton<QString>>(DropdownButtonOptions<QString>{
                     .items = models, .value = QStringLiteral("u2net"), .onChanged = {}})),
        make<Expanded>(make<DropTarget>(
            DropTargetOptions{
                .onDragDone =
                    [](const QStringList& urls) { std::puts(qPrintable(urls.join(' '))); }},
            make<Container>(
                ContainerOptions{
                    .alignment = Alignment::center(),
                    .margin = EdgeInsets::symmetric(8, 0),
                    .decoration = BoxDecoration{.color = scheme.surfaceContainerHighest,
                                                .borderRadius = BorderRadius::circular(16)}},
                text(QStringLiteral("Drop files here"), theme.textTheme.titleMedium)))),
    };
    // Stretching across the Column gives each row the full width inside the padding of 16. The
    // Expanded parts in labelled() and the drop area depend on that width to fill the page from
    // side to side.
    return make<Scaffold>(ScaffoldOptions{
        .appBar = make<AppBar>(AppBarOptions{
            .title = text(QStringLiteral("Toolkit gallery")),
            .actions = {make<Padding>(EdgeInsets::only(0, 0, 16, 0), make<Icon>(sun))}}),
        .body = make<Padding>(
            EdgeInsets::all(16),
            make<Column>(rows, FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch}))});
  });
}

}  // namespace

int main(int argc, char** argv) {
  toolkit::Application app(argc, argv);
  QCommandLineParser parser;
  parser.addOption({QStringLiteral("dark"), QStringLiteral("Use the dark baseline theme.")});
  parser.addOption({QStringLiteral("screenshot"),
                    QStringLiteral("Grab the window to FILE and quit."), QStringLiteral("FILE")});
  // Ends the program with a message if an option is unknown, so no window is made in that case.
  parser.process(app);

  // Declared after `app` and so destroyed before it, the order Qt needs: widgets must be gone
  // before the application object.
  WidgetView view;
  view.resize(700, 560);
  // No theme is given, only the mode, so the page shows the toolkit's own baseline colours.
  // app_widgets.cpp passes a light and a dark theme at the same place.
  view.setRoot(make<MaterialApp>(MaterialAppOptions{
      .title = QStringLiteral("Gallery"),
      .themeMode = parser.isSet(QStringLiteral("dark")) ? ThemeMode::dark : ThemeMode::light,
      .home = page()}));
  view.show();

  // Without this option the window stays open until the user closes it. With it, the grab is asked
  // for after show(), and exec() below still has to run for the window to settle and the program
  // to quit.
  if (parser.isSet(QStringLiteral("screenshot"))) {
    screenshotAndQuit(view, parser.value(QStringLiteral("screenshot")));
  }
  return app.exec();
}
