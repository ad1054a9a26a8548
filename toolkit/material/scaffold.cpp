/*
 * Lays a page out as a column stretched to the full width: the bar first, then the body in
 * whatever height is left. The state stores nothing; each build reads the options and the theme
 * anew, so a change in either shows at the next build.
 */
#include "toolkit/material/scaffold.h"

#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/preferred_size.h"
#include "toolkit/material/theme.h"

namespace toolkit {

std::unique_ptr<State> Scaffold::createState() const {
  return std::make_unique<ScaffoldState>();
}

WidgetRef ScaffoldState::build(BuildContext& context) {
  const ScaffoldOptions& options = widget().options();
  const ThemeData& theme = Theme::of(context);
  std::vector<WidgetRef> rows;
  if (options.appBar) {
    WidgetRef bar = options.appBar;
    if (const auto* sized = dynamic_cast<const PreferredSizeWidget*>(bar.get())) {
      // No width is given, so only the height is fixed; the column's stretch sets the width.
      bar = std::make_shared<SizedBox>(std::nullopt, sized->preferredSize().height, bar);
    }
    rows.push_back(bar);
  }
  if (options.body) rows.push_back(std::make_shared<Expanded>(options.body));
  TextStyle text = theme.textTheme.bodyMedium;
  // Filled in before the merge, so that the page's own text colour wins over one from an outer
  // DefaultTextStyle.
  if (!text.color) text.color = theme.colorScheme.onSurface;
  return std::make_shared<Container>(
      ContainerOptions{.color = options.backgroundColor.value_or(theme.scaffoldBackgroundColor)},
      std::make_shared<DefaultTextStyle>(
          DefaultTextStyle::of(context).merge(text),
          std::make_shared<Column>(
              rows, FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch})));
}

}  // namespace toolkit
