/*
 * Builds the view that stands in for the drop zone once results are shown: a header row over
 * either a hint or a scrolling grid of tiles. It holds no state of its own; the caller fills an
 * Options, and its callbacks are moved into the widgets that fire them, so a rebuild needs a
 * freshly filled one. Sizing is borrowed: the frame comes from RunOutcomePanels and the cell sizes
 * from ResultTiles.
 */
#include "app/src/pages/results_panel.h"

#include "app/src/pages/run_outcome_panels.h"
#include "app/src/results/result_tiles.h"
#include "app/widgets/zr_text_button.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/scroll_view.h"
#include "toolkit/material/text.h"

using toolkit::WidgetRef;

namespace {

constexpr double kPanelPadding = 12;
constexpr double kSpacing = 8;

WidgetRef gap(double width, double height) {
  return std::make_shared<toolkit::SizedBox>(width, height);
}

}  // namespace

namespace ResultsPanel {

WidgetRef grid(const toolkit::ColorScheme& colors, Options options) {
  std::vector<WidgetRef> header{
      std::make_shared<toolkit::Text>(
          QStringLiteral("Results"),
          toolkit::TextOptions{.style = toolkit::TextStyle{.color = colors.onSurface,
                                                           .fontSize = 16,
                                                           .fontWeight = toolkit::FontWeight::w600},
                               .softWrap = false}),
      gap(12, 0),
      std::make_shared<toolkit::Expanded>(std::make_shared<toolkit::Text>(
          options.status,
          toolkit::TextOptions{
              .style = toolkit::TextStyle{.color = colors.onSurfaceVariant, .fontSize = 13},
              .softWrap = false}))};
  // An empty grid has nothing to clear, so the button goes, and so does the gap that parts it from
  // "Close".
  if (options.count > 0 && options.onClear) {
    header.push_back(
        std::make_shared<ZRTextButton>(QStringLiteral("Clear"), std::move(options.onClear)));
    header.push_back(gap(8, 0));
  }
  // Added whatever the count: after "Clear" has emptied the grid, this is still the way back to
  // the zone.
  header.push_back(
      std::make_shared<ZRTextButton>(QStringLiteral("Close"), std::move(options.onClose), true));

  WidgetRef body;
  if (options.count == 0) {
    body = std::make_shared<toolkit::Center>(std::make_shared<toolkit::Text>(
        QStringLiteral("No results yet: drop photos here."),
        toolkit::TextOptions{.style = toolkit::TextStyle{.color = colors.onSurfaceVariant}}));
  } else {
    // Tiles are asked for by index through the moved tileAt. The cell height must be the tiles'
    // own kHeight, or they would be cut or spaced out.
    body = std::make_shared<toolkit::ScrollView>(
        toolkit::ScrollViewOptions{.itemCount = options.count,
                                   .itemBuilder = std::move(options.tileAt),
                                   .itemExtent = ResultTiles::kHeight,
                                   .maxCrossAxisExtent = ResultTiles::kMaxWidth,
                                   .spacing = kSpacing,
                                   // Room for the focus ring around the outer tiles.
                                   .padding = toolkit::EdgeInsets::all(4)});
  }
  auto panel = RunOutcomePanels::zoneSizedPanel(
      colors,
      std::make_shared<toolkit::Column>(
          std::vector<WidgetRef>{
              std::make_shared<toolkit::SizedBox>(
                  std::nullopt, 36.0,
                  std::make_shared<toolkit::Row>(
                      std::move(header),
                      toolkit::FlexOptions{.crossAxisAlignment =
                                               toolkit::CrossAxisAlignment::center})),
              gap(0, 4), std::make_shared<toolkit::Expanded>(std::move(body))},
          toolkit::FlexOptions{.crossAxisAlignment = toolkit::CrossAxisAlignment::stretch}),
      kPanelPadding);
  // The target wraps the whole panel, so a drop on the header or the padding counts as well as one
  // on a tile.
  return std::make_shared<toolkit::DropTarget>(std::move(options.drop), std::move(panel));
}

}  // namespace ResultsPanel
