/*
 * Builds the bar as a fixed-height coloured Container holding a Row: the title takes the free
 * width and the actions follow at their own width. Every colour and size is settled first, then
 * handed down through IconTheme and DefaultTextStyle wrappers.
 */
#include "toolkit/material/app_bar.h"

#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/icon_theme.h"
#include "toolkit/material/theme.h"

namespace toolkit {

WidgetRef AppBar::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const AppBarTheme& bar = theme.appBarTheme;
  // The bar's own option wins, then the app-bar theme, then the colour scheme; foreground and
  // height follow the same order.
  const Color background =
      options_.backgroundColor.value_or(bar.backgroundColor.value_or(theme.colorScheme.surface));
  const Color foreground =
      options_.foregroundColor.value_or(bar.foregroundColor.value_or(theme.colorScheme.onSurface));
  const double height = options_.toolbarHeight.value_or(
      bar.toolbarHeight.value_or(AppBarTheme::kDefaultToolbarHeight));

  IconThemeData icons = IconThemeData{.color = foreground, .size = 24.0}.merge(
      bar.iconTheme.value_or(IconThemeData{}));
  // Starts from the merged icons, so without an actionsIconTheme the actions look like the title's
  // icons.
  IconThemeData actionIcons = icons.merge(bar.actionsIconTheme.value_or(IconThemeData{}));
  // Applied after both merges so that it overrides the colours of either icon theme.
  if (options_.iconColor) {
    icons = icons.withColor(*options_.iconColor);
    actionIcons = actionIcons.withColor(*options_.iconColor);
  }
  TextStyle titleStyle = theme.textTheme.titleLarge;
  titleStyle.color = foreground;
  titleStyle = titleStyle.merge(bar.titleTextStyle);

  std::vector<WidgetRef> row;
  if (options_.title) {
    // `context` lies above the bar, so DefaultTextStyle::of does not see the style wrapped around
    // the row below; titleStyle therefore carries the foreground itself.
    row.push_back(std::make_shared<Expanded>(std::make_shared<Padding>(
        EdgeInsets::only(16, 0, 0, 0),
        std::make_shared<Align>(Alignment::centerLeft(),
                                std::make_shared<DefaultTextStyle>(
                                    DefaultTextStyle::of(context).merge(titleStyle),
                                    std::make_shared<IconTheme>(icons, options_.title))))));
  } else {
    // An empty Expanded still takes the free width, which keeps the actions at the right end.
    row.push_back(std::make_shared<Expanded>(std::make_shared<SizedBox>(0.0, 0.0)));
  }
  if (!options_.actions.empty()) {
    row.push_back(std::make_shared<IconTheme>(
        actionIcons,
        std::make_shared<Row>(options_.actions, FlexOptions{.mainAxisSize = MainAxisSize::min})));
  }
  return std::make_shared<Container>(
      ContainerOptions{.color = background, .height = height},
      std::make_shared<DefaultTextStyle>(
          DefaultTextStyle::of(context).merge(TextStyle{.color = foreground}),
          std::make_shared<Row>(std::move(row),
                                FlexOptions{.crossAxisAlignment = CrossAxisAlignment::center})));
}

}  // namespace toolkit
