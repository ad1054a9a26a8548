#pragma once

#include <optional>

#include "toolkit/material/control_state.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/shape_border.h"
#include "toolkit/painting/text_style.h"

// Styles of the surfaces that open above a page: drawers, dialogs, date
// pickers, popup menus, snack bars and tooltips. Every part is optional; a
// control resolves an absent part from its Material 3 default. Immutable
// values; each lerp blends part by part (colours as Color::lerp, numbers,
// spacing, shapes and decorations with their own lerp).
namespace toolkit {

struct DrawerThemeData {
  std::optional<Color> backgroundColor;
  std::optional<Color> scrimColor;
  std::optional<double> elevation;
  std::optional<double> width;
  std::optional<ShapeBorder> shape;

  static DrawerThemeData lerp(const DrawerThemeData& a, const DrawerThemeData& b, double t);
  friend bool operator==(const DrawerThemeData&, const DrawerThemeData&) = default;
};

struct DialogThemeData {
  std::optional<Color> backgroundColor;
  std::optional<Color> surfaceTintColor;
  std::optional<double> elevation;
  std::optional<ShapeBorder> shape;
  std::optional<TextStyle> titleTextStyle;
  std::optional<TextStyle> contentTextStyle;

  static DialogThemeData lerp(const DialogThemeData& a, const DialogThemeData& b, double t);
  friend bool operator==(const DialogThemeData&, const DialogThemeData&) = default;
};

struct DatePickerThemeData {
  std::optional<Color> backgroundColor;
  std::optional<Color> surfaceTintColor;
  std::optional<double> elevation;
  std::optional<ShapeBorder> shape;
  std::optional<Color> headerBackgroundColor;
  std::optional<Color> headerForegroundColor;
  // The number of today's date, per state (selected, hovered, ...).
  std::optional<StateProperty<Color>> todayForegroundColor;
  std::optional<StateProperty<Color>> todayBackgroundColor;

  static DatePickerThemeData lerp(const DatePickerThemeData& a, const DatePickerThemeData& b,
                                  double t);
  friend bool operator==(const DatePickerThemeData&, const DatePickerThemeData&) = default;
};

struct PopupMenuThemeData {
  std::optional<Color> color;
  std::optional<Color> surfaceTintColor;
  std::optional<double> elevation;
  std::optional<ShapeBorder> shape;
  std::optional<TextStyle> textStyle;

  static PopupMenuThemeData lerp(const PopupMenuThemeData& a, const PopupMenuThemeData& b,
                                 double t);
  friend bool operator==(const PopupMenuThemeData&, const PopupMenuThemeData&) = default;
};

struct SnackBarThemeData {
  std::optional<Color> backgroundColor;
  std::optional<Color> actionTextColor;
  std::optional<TextStyle> contentTextStyle;
  std::optional<double> elevation;
  std::optional<ShapeBorder> shape;

  static SnackBarThemeData lerp(const SnackBarThemeData& a, const SnackBarThemeData& b, double t);
  friend bool operator==(const SnackBarThemeData&, const SnackBarThemeData&) = default;
};

struct TooltipThemeData {
  // The tooltip's box: fill, border and corners.
  std::optional<BoxDecoration> decoration;
  // Space between the box's edge and the text.
  std::optional<EdgeInsets> padding;
  // Space around the box.
  std::optional<EdgeInsets> margin;
  std::optional<TextStyle> textStyle;

  static TooltipThemeData lerp(const TooltipThemeData& a, const TooltipThemeData& b, double t);
  friend bool operator==(const TooltipThemeData&, const TooltipThemeData&) = default;
};

}  // namespace toolkit
