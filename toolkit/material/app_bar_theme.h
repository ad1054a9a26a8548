#pragma once

#include <optional>

#include "toolkit/material/icon_theme_data.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/text_style.h"

namespace toolkit {

// How application bars look. Absent parts take the bar's Material 3 defaults
// (surface background, on-surface foreground, height kDefaultToolbarHeight).
// Immutable value.
struct AppBarTheme {
  // The toolkit's bar height when neither the bar nor the theme sets one.
  static constexpr double kDefaultToolbarHeight = 56.0;

  std::optional<Color> backgroundColor;
  // Title text and icons, unless the icon styles below say otherwise.
  std::optional<Color> foregroundColor;
  std::optional<double> elevation;
  std::optional<Color> shadowColor;
  std::optional<Color> surfaceTintColor;
  std::optional<double> toolbarHeight;
  // Leading icons (and trailing ones when actionsIconTheme is absent).
  std::optional<IconThemeData> iconTheme;
  // Trailing icons.
  std::optional<IconThemeData> actionsIconTheme;
  std::optional<TextStyle> titleTextStyle;
  std::optional<bool> centerTitle;

  static AppBarTheme lerp(const AppBarTheme& a, const AppBarTheme& b, double t);

  friend bool operator==(const AppBarTheme&, const AppBarTheme&) = default;
};

}  // namespace toolkit
