// Every icon of the kit on one sheet, each in its square with its name and
// where it is drawn from, grabbed to a PNG file.
//
//   icon_sheet --output FILE [--size 32] [--columns 10] [--dark] [--only lucide|material|zavor]

#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/icons/zr_icon_glyphs.h"
#include "app/widgets/icons/zr_lucide_icons_svg.h"
#include "toolkit/foundation/application.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/widget_view.h"
#include "toolkit/widgets/builder.h"

namespace {

using namespace toolkit;

// Wraps make_shared and returns the base WidgetRef, so widgets of different types fit side by side
// in one vector. The argument types are deduced, so a bare braced list can't be passed: callers
// spell out ContainerOptions{...} or std::vector<WidgetRef>{...}.
template <typename W, typename... A>
WidgetRef make(A&&... args) {
  return std::make_shared<W>(std::forward<A>(args)...);
}

// The length is passed along because a string_view need not end in a zero byte.
QString fromView(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Where the icon comes from: the vector table wins, as in ZRIcon.
QString sourceOf(ZRIcons icon) {
  // A null pointer means the table has no entry for this icon, and the search moves on to the
  // glyph table. The word before the first space in each result is what wanted() compares with
  // --only, so a changed prefix changes that option too.
  if (const ZRLucideIconsSvg* svg = ZRLucideIcons::lookup(icon))
    return QStringLiteral("lucide ") + fromView(svg->name);
  if (const ZRIconGlyphs::Row* glyph = ZRIconGlyphs::lookup(icon)) {
    if (glyph->font == ZRIconGlyphs::Font::rerididizoroZavor) {
      // At least four hexadecimal digits, padded with zeros: code point 0xe9 reads "00e9". Longer
      // code points are not cut.
      return QStringLiteral("zavor U+%1")
          .arg(static_cast<unsigned>(glyph->codePoint), 4, 16, QLatin1Char('0'));
    }
    return QStringLiteral("material ") + fromView(glyph->glyphName);
  }
  // No space follows this word, so no --only value can match it; such an icon shows up only on the
  // unfiltered sheet.
  return QStringLiteral("NONE");
}

// Measures shared by the cells and the window size, in pixels except for the column count. main()
// fills in the cell sizes after the icon size is known; until then they are zero.
struct Layout {
  double iconSize;
  int columns;
  double cellWidth;
  double cellHeight;
};

// The Builder puts off the theme lookup until there is a context below MaterialApp. It runs after
// this function has returned, so icon and layout are captured by value.
WidgetRef cell(ZRIcons icon, const Layout& layout) {
  return make<Builder>([icon, layout](BuildContext& context) -> WidgetRef {
    const ColorScheme& scheme = Theme::of(context).colorScheme;
    const TextStyle nameStyle{.fontSize = 11};
    const TextStyle sourceStyle{.color = scheme.onSurfaceVariant, .fontSize = 9};
    // The fixed box keeps the columns aligned however long a name is, and softWrap = false holds
    // each text to one line so the cell's height suffices.
    return make<SizedBox>(
        layout.cellWidth, layout.cellHeight,
        make<Column>(
            std::vector<WidgetRef>{
                make<Container>(ContainerOptions{.color = scheme.surfaceContainerHighest,
                                                 .width = layout.iconSize,
                                                 .height = layout.iconSize},
                                make<ZRIcon>(icon, ZRIconOptions{.size = layout.iconSize})),
                make<SizedBox>(std::nullopt, 4.0),
                make<Text>(fromView(ZRIconsInfo::name(icon)),
                           TextOptions{.style = nameStyle, .softWrap = false}),
                make<Text>(sourceOf(icon), TextOptions{.style = sourceStyle, .softWrap = false})},
            FlexOptions{.mainAxisSize = MainAxisSize::min}));
  });
}

// Cuts the list into rows: 23 icons in 10 columns start rows at 0, 10 and 20, and the last row
// holds three. The columns must be at least 1, or the loop would not advance; main() sees to that.
WidgetRef sheet(const std::vector<ZRIcons>& icons, const Layout& layout) {
  std::vector<WidgetRef> rows;
  for (std::size_t first = 0; first < icons.size();
       first += static_cast<std::size_t>(layout.columns)) {
    std::vector<WidgetRef> cells;
    for (std::size_t i = first;
         i < std::min(icons.size(), first + static_cast<std::size_t>(layout.columns)); ++i) {
      cells.push_back(cell(icons[i], layout));
    }
    rows.push_back(make<Row>(cells, FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start}));
  }
  // The rows are copied into the builder because the local vector is gone by the time it runs.
  return make<Builder>([rows](BuildContext& context) -> WidgetRef {
    return make<Container>(
        ContainerOptions{.padding = EdgeInsets::all(12),
                         .color = Theme::of(context).colorScheme.surface},
        make<Column>(rows, FlexOptions{.crossAxisAlignment = CrossAxisAlignment::start}));
  });
}

bool wanted(ZRIcons icon, const QString& only) {
  if (only.isEmpty()) return true;
  const QString source = sourceOf(icon);
  // The added space asks for the whole word: "lucide" matches "lucide x", while "luc" matches
  // nothing. Case counts as well.
  return source.startsWith(only + QLatin1Char(' '));
}

}  // namespace

int main(int argc, char** argv) {
  toolkit::Application app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Renders every ZRIcons value to a PNG sheet."));
  parser.addHelpOption();
  parser.addOption(
      {QStringLiteral("output"), QStringLiteral("The PNG file to write."), QStringLiteral("FILE")});
  parser.addOption({QStringLiteral("size"), QStringLiteral("Icon size in pixels (32)."),
                    QStringLiteral("N"), QStringLiteral("32")});
  parser.addOption({QStringLiteral("columns"), QStringLiteral("Icons per row (10)."),
                    QStringLiteral("N"), QStringLiteral("10")});
  parser.addOption({QStringLiteral("dark"), QStringLiteral("Use the dark baseline theme.")});
  parser.addOption({QStringLiteral("only"),
                    QStringLiteral("Only icons from lucide, material or zavor."),
                    QStringLiteral("SOURCE")});
  // Handles --help and unknown options by ending the program itself, so the lines below see only
  // options declared above.
  parser.process(app);
  if (!parser.isSet(QStringLiteral("output"))) {
    std::fputs("icon_sheet: --output FILE is required\n", stderr);
    // 2 stands for wrong usage, apart from the 1 returned when the PNG can't be written.
    return 2;
  }

  std::vector<ZRIcons> icons;
  for (ZRIcons icon : ZRIconsInfo::all()) {
    if (wanted(icon, parser.value(QStringLiteral("only")))) icons.push_back(icon);
  }
  // Text that is no number parses as 0. The column count is then raised to 1, which sheet() and
  // the division below rely on.
  Layout layout{.iconSize = parser.value(QStringLiteral("size")).toDouble(),
                .columns = std::max(1, parser.value(QStringLiteral("columns")).toInt())};
  // At size 32 the cell is max(48, 128) = 128 wide and 72 high. The minimum leaves room for the
  // names; only icons above 112 widen the cell.
  layout.cellWidth = std::max(layout.iconSize + 16, 128.0);
  layout.cellHeight = layout.iconSize + 40;
  // Rounds up so that a part-filled row counts: 23 icons in 10 columns give (23 + 9) / 10 = 3. No
  // icons give 0 rows.
  const int rowCount =
      static_cast<int>((icons.size() + static_cast<std::size_t>(layout.columns) - 1) /
                       static_cast<std::size_t>(layout.columns));

  WidgetView view;
  // The 24 covers sheet()'s padding of 12 on both sides. By default the width is 128 * 10 + 24 =
  // 1304.
  view.resize(static_cast<int>(layout.cellWidth * layout.columns) + 24,
              static_cast<int>(layout.cellHeight * rowCount) + 24);
  view.setRoot(make<MaterialApp>(MaterialAppOptions{
      .title = QStringLiteral("Icons"),
      .themeMode = parser.isSet(QStringLiteral("dark")) ? ThemeMode::dark : ThemeMode::light,
      .home = sheet(icons, layout)}));
  view.show();

  const QString file = parser.value(QStringLiteral("output"));
  // The timer fires inside exec(), while view is still alive in main(), so a reference to it is
  // enough.
  QTimer::singleShot(300, [&view, file] {
    WidgetView::flushFrame();
    const bool saved = view.grab().save(file);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(file));
    QApplication::exit(saved ? 0 : 1);
  });
  return app.exec();
}
