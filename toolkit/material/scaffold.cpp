#include "toolkit/material/scaffold.h"

#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/theme.h"

namespace toolkit {

WidgetRef Scaffold::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  std::vector<WidgetRef> rows;
  if (options_.appBar) rows.push_back(options_.appBar);
  if (options_.body) rows.push_back(std::make_shared<Expanded>(options_.body));
  TextStyle text = theme.textTheme.bodyMedium;
  if (!text.color) text.color = theme.colorScheme.onSurface;
  return std::make_shared<Container>(
      ContainerOptions{.color = options_.backgroundColor.value_or(theme.scaffoldBackgroundColor)},
      std::make_shared<DefaultTextStyle>(
          DefaultTextStyle::of(context).merge(text),
          std::make_shared<Column>(rows, FlexOptions{.crossAxisAlignment = CrossAxisAlignment::stretch})));
}

}  // namespace toolkit
