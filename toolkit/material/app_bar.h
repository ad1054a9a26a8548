#pragma once

#include <optional>
#include <vector>

#include "toolkit/material/app_bar_theme.h"
#include "toolkit/material/preferred_size.h"
#include "toolkit/painting/color.h"
#include "toolkit/widgets/stateless_widget.h"

namespace toolkit {

struct AppBarOptions {
  WidgetRef title;
  // Trailing widgets, right-aligned, in order.
  std::vector<WidgetRef> actions;
  // Colour of every icon in the bar; absent: the theme's app-bar icon styles.
  std::optional<Color> iconColor;
  // Absent: the theme's app-bar colours, else surface / on-surface.
  std::optional<Color> backgroundColor;
  std::optional<Color> foregroundColor;
  // Absent: the theme's app-bar height, else 56.
  std::optional<double> toolbarHeight;
};

// The bar on top of a page: the title on the left in the theme's title style
// (no leading button), the actions on the right.
class AppBar final : public StatelessWidget, public PreferredSizeWidget {
 public:
  explicit AppBar(AppBarOptions options, KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), options_(std::move(options)) {}
  const AppBarOptions& options() const { return options_; }
  WidgetRef build(BuildContext& context) const override;
  // The bar's own height when set, else the toolkit's 56 (the theme may set
  // another height; the bar takes it when it builds).
  Size preferredSize() const override {
    return {std::nullopt, options_.toolbarHeight.value_or(AppBarTheme::kDefaultToolbarHeight)};
  }

 private:
  AppBarOptions options_;
};

}  // namespace toolkit
