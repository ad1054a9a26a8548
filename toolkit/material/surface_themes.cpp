#include "toolkit/material/surface_themes.h"

#include "toolkit/material/button_style.h"
#include "toolkit/painting/lerp.h"

namespace toolkit {

DrawerThemeData DrawerThemeData::lerp(const DrawerThemeData& a, const DrawerThemeData& b,
                                      double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {Color::lerp(a.backgroundColor, b.backgroundColor, t),
          Color::lerp(a.scrimColor, b.scrimColor, t), lerpDouble(a.elevation, b.elevation, t),
          lerpFilled(a.width, b.width, t), ShapeBorder::lerp(a.shape, b.shape, t)};
}

DialogThemeData DialogThemeData::lerp(const DialogThemeData& a, const DialogThemeData& b,
                                      double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {Color::lerp(a.backgroundColor, b.backgroundColor, t),
          Color::lerp(a.surfaceTintColor, b.surfaceTintColor, t),
          lerpDouble(a.elevation, b.elevation, t),
          ShapeBorder::lerp(a.shape, b.shape, t),
          TextStyle::lerp(a.titleTextStyle, b.titleTextStyle, t),
          TextStyle::lerp(a.contentTextStyle, b.contentTextStyle, t)};
}

DatePickerThemeData DatePickerThemeData::lerp(const DatePickerThemeData& a,
                                              const DatePickerThemeData& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {Color::lerp(a.backgroundColor, b.backgroundColor, t),
          Color::lerp(a.surfaceTintColor, b.surfaceTintColor, t),
          lerpDouble(a.elevation, b.elevation, t),
          ShapeBorder::lerp(a.shape, b.shape, t),
          Color::lerp(a.headerBackgroundColor, b.headerBackgroundColor, t),
          Color::lerp(a.headerForegroundColor, b.headerForegroundColor, t),
          lerpStateColor(a.todayForegroundColor, b.todayForegroundColor, t),
          lerpStateColor(a.todayBackgroundColor, b.todayBackgroundColor, t)};
}

PopupMenuThemeData PopupMenuThemeData::lerp(const PopupMenuThemeData& a,
                                            const PopupMenuThemeData& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {Color::lerp(a.color, b.color, t), Color::lerp(a.surfaceTintColor, b.surfaceTintColor, t),
          lerpDouble(a.elevation, b.elevation, t), ShapeBorder::lerp(a.shape, b.shape, t),
          TextStyle::lerp(a.textStyle, b.textStyle, t)};
}

SnackBarThemeData SnackBarThemeData::lerp(const SnackBarThemeData& a, const SnackBarThemeData& b,
                                          double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {Color::lerp(a.backgroundColor, b.backgroundColor, t),
          Color::lerp(a.actionTextColor, b.actionTextColor, t),
          TextStyle::lerp(a.contentTextStyle, b.contentTextStyle, t),
          lerpDouble(a.elevation, b.elevation, t), ShapeBorder::lerp(a.shape, b.shape, t)};
}

TooltipThemeData TooltipThemeData::lerp(const TooltipThemeData& a, const TooltipThemeData& b,
                                        double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {BoxDecoration::lerp(a.decoration, b.decoration, t),
          EdgeInsets::lerp(a.padding, b.padding, t), EdgeInsets::lerp(a.margin, b.margin, t),
          TextStyle::lerp(a.textStyle, b.textStyle, t)};
}

}  // namespace toolkit
