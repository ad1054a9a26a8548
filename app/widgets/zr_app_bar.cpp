/*
 * Assembles the toolkit's app bar and wraps each trailing widget in a changed copy of the current
 * theme. The title is not wrapped, so it still sees the outer theme.
 */
#include "app/widgets/zr_app_bar.h"

#include "app/theming/extensions/zr_button_theme_extension.h"
#include "toolkit/material/app_bar.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/theme.h"

toolkit::WidgetRef ZRAppBar::build(toolkit::BuildContext& context) const {
  const toolkit::ThemeData& theme = toolkit::Theme::of(context);
  const toolkit::Color foreground =
      theme.appBarTheme.foregroundColor.value_or(theme.colorScheme.onSurface);

  // Inside a trailing widget: the bar's icon colour and, as the only
  // in-house record, the bar's own button style.
  toolkit::ThemeData local = theme;
  local.iconTheme = local.iconTheme.withColor(foreground);
  // Assigning a new set replaces the copied one, so extensions of the outer theme are not found
  // inside trailing widgets.
  local.extensions = toolkit::ThemeExtensions{std::make_shared<ZRButtonThemeExtension>(
      std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true, true)};
  // One immutable theme object is shared by all the wrappers below.
  const auto localTheme = std::make_shared<const toolkit::ThemeData>(std::move(local));

  std::vector<toolkit::WidgetRef> actions;
  for (std::size_t i = 0; i < trailing.size(); ++i) {
    // The first trailing widget alone gets the 16 pixel inset; the others get none.
    const toolkit::EdgeInsets space =
        i == 0 ? toolkit::EdgeInsets::only(0, 0, 16, 0) : toolkit::EdgeInsets::zero();
    actions.push_back(std::make_shared<toolkit::Theme>(
        localTheme, std::make_shared<toolkit::Padding>(space, trailing[i])));
  }
  return std::make_shared<toolkit::AppBar>(toolkit::AppBarOptions{
      .title = title, .actions = std::move(actions), .iconColor = foreground});
}
