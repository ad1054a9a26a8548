#pragma once

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/shape_border.h"
#include "toolkit/painting/text_style.h"

// Styles of floating action buttons, tab bars and list tiles. Every part is
// optional; a control resolves an absent part from its Material 3 default.
// Immutable values; each lerp blends part by part.
namespace toolkit {

struct FloatingActionButtonThemeData {
  std::optional<Color> backgroundColor;
  std::optional<Color> foregroundColor;
  std::optional<double> elevation;
  std::optional<ShapeBorder> shape;

  static FloatingActionButtonThemeData lerp(const FloatingActionButtonThemeData& a,
                                            const FloatingActionButtonThemeData& b, double t);
  friend bool operator==(const FloatingActionButtonThemeData&,
                         const FloatingActionButtonThemeData&) = default;
};

struct TabBarThemeData {
  std::optional<Color> labelColor;
  std::optional<Color> unselectedLabelColor;
  std::optional<Color> indicatorColor;
  std::optional<Color> dividerColor;
  std::optional<TextStyle> labelStyle;
  std::optional<TextStyle> unselectedLabelStyle;

  static TabBarThemeData lerp(const TabBarThemeData& a, const TabBarThemeData& b, double t);
  friend bool operator==(const TabBarThemeData&, const TabBarThemeData&) = default;
};

struct ListTileThemeData {
  std::optional<Color> tileColor;
  std::optional<Color> selectedTileColor;
  std::optional<Color> selectedColor;
  std::optional<Color> iconColor;
  std::optional<Color> textColor;
  std::optional<EdgeInsets> contentPadding;
  std::optional<bool> dense;

  static ListTileThemeData lerp(const ListTileThemeData& a, const ListTileThemeData& b, double t);
  friend bool operator==(const ListTileThemeData&, const ListTileThemeData&) = default;
};

}  // namespace toolkit
