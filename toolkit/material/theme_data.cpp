#include "toolkit/material/theme_data.h"

#include <ostream>

#include "toolkit/painting/lerp.h"

namespace toolkit {
namespace {

// Translucent greys of the ink highlight, as the toolkit has always used them.
constexpr Color kLightHighlight{0x66BCBCBCu};
constexpr Color kDarkHighlight{0x40CCCCCCu};

using TD = ThemeData;
constexpr Color ThemeData::*kColors[] = {
    &TD::primaryColor,
    &TD::primaryColorDark,
    &TD::primaryColorLight,
    &TD::highlightColor,
    &TD::indicatorColor,
    &TD::disabledColor,
    &TD::scaffoldBackgroundColor,
    &TD::canvasColor,
    &TD::cardColor,
    &TD::dialogBackgroundColor,
    &TD::dividerColor,
    &TD::shadowColor,
    &TD::splashColor,
    &TD::hoverColor,
    &TD::focusColor,
};
constexpr ButtonStyle ThemeData::*kButtonStyles[] = {
    &TD::elevatedButtonStyle,
    &TD::filledButtonStyle,
    &TD::textButtonStyle,
    &TD::outlinedButtonStyle,
};

}  // namespace

ThemeData ThemeData::fromColorScheme(const ColorScheme& scheme) {
  const bool dark = scheme.brightness == Brightness::dark;
  ThemeData theme;
  theme.colorScheme = scheme;
  theme.primaryColor = scheme.primary;
  // Tones 30 and 90 of the primary palette.
  theme.primaryColorDark = scheme.onPrimaryFixedVariant;
  theme.primaryColorLight = scheme.primaryFixed;
  theme.highlightColor = dark ? kDarkHighlight : kLightHighlight;
  theme.indicatorColor = scheme.primary;
  theme.disabledColor = scheme.onSurface.withAlpha(0x61);
  theme.scaffoldBackgroundColor = scheme.surface;
  theme.canvasColor = scheme.surface;
  theme.cardColor = scheme.surfaceContainerLow;
  theme.dialogBackgroundColor = scheme.surfaceContainerHigh;
  theme.dividerColor = scheme.outlineVariant;
  theme.shadowColor = scheme.shadow;
  // Material 3 state layers: 10 % for a press, 8 % hover, 10 % focus.
  theme.splashColor = scheme.onSurface.withAlpha(0x1A);
  theme.hoverColor = scheme.onSurface.withAlpha(0x14);
  theme.focusColor = scheme.onSurface.withAlpha(0x1A);
  theme.textTheme = TextTheme::material3(scheme.onSurface);
  theme.primaryTextTheme = TextTheme::material3(scheme.onPrimary);
  theme.iconTheme = IconThemeData{scheme.onSurface, 24.0, std::nullopt};
  theme.primaryIconTheme = IconThemeData{scheme.onPrimary, 24.0, std::nullopt};
  return theme;
}

ThemeData ThemeData::light() {
  return fromColorScheme(ColorScheme::light());
}

ThemeData ThemeData::dark() {
  return fromColorScheme(ColorScheme::dark());
}

ThemeData ThemeData::lerp(const ThemeData& a, const ThemeData& b, double t) {
  ThemeData r;
  r.useMaterial3 = lerpDiscrete(a.useMaterial3, b.useMaterial3, t);
  r.colorScheme = ColorScheme::lerp(a.colorScheme, b.colorScheme, t);
  for (Color ThemeData::*color : kColors) r.*color = Color::lerp(a.*color, b.*color, t);
  r.textTheme = TextTheme::lerp(a.textTheme, b.textTheme, t);
  r.primaryTextTheme = TextTheme::lerp(a.primaryTextTheme, b.primaryTextTheme, t);
  r.iconTheme = IconThemeData::lerp(a.iconTheme, b.iconTheme, t);
  r.primaryIconTheme = IconThemeData::lerp(a.primaryIconTheme, b.primaryIconTheme, t);
  r.appBarTheme = AppBarTheme::lerp(a.appBarTheme, b.appBarTheme, t);
  for (ButtonStyle ThemeData::*style : kButtonStyles)
    r.*style = ButtonStyle::lerp(a.*style, b.*style, t);
  r.drawerTheme = DrawerThemeData::lerp(a.drawerTheme, b.drawerTheme, t);
  r.dialogTheme = DialogThemeData::lerp(a.dialogTheme, b.dialogTheme, t);
  r.datePickerTheme = DatePickerThemeData::lerp(a.datePickerTheme, b.datePickerTheme, t);
  r.snackBarTheme = SnackBarThemeData::lerp(a.snackBarTheme, b.snackBarTheme, t);
  r.floatingActionButtonTheme = FloatingActionButtonThemeData::lerp(a.floatingActionButtonTheme,
                                                                    b.floatingActionButtonTheme, t);
  r.tabBarTheme = TabBarThemeData::lerp(a.tabBarTheme, b.tabBarTheme, t);
  r.tooltipTheme = TooltipThemeData::lerp(a.tooltipTheme, b.tooltipTheme, t);
  r.popupMenuTheme = PopupMenuThemeData::lerp(a.popupMenuTheme, b.popupMenuTheme, t);
  r.inputDecorationTheme =
      InputDecorationTheme::lerp(a.inputDecorationTheme, b.inputDecorationTheme, t);
  r.listTileTheme = ListTileThemeData::lerp(a.listTileTheme, b.listTileTheme, t);
  r.extensions = ThemeExtensions::lerp(a.extensions, b.extensions, t);
  return r;
}

std::ostream& operator<<(std::ostream& os, const ThemeData& theme) {
  return os << "ThemeData(" << theme.colorScheme << ", " << theme.extensions.size()
            << " extensions)";
}

}  // namespace toolkit
