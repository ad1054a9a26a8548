/*
 * Builds whole theme descriptions out of a colour scheme and blends two of them. The light and
 * dark defaults both go through one derivation, which copies scheme colours into the
 * description-wide fields and leaves control styles and extensions at their defaults. Blending is
 * driven by a single table of members, so a field has to be declared in the header and listed
 * here.
 */
#include "toolkit/material/theme_data.h"

#include <ostream>

#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

// Translucent greys of the ink highlight, as the toolkit has always used them.
constexpr Color kLightHighlight{0x66BCBCBCu};
constexpr Color kDarkHighlight{0x40CCCCCCu};

using TD = ThemeData;
// A field added to ThemeData must also be listed here, since lerp learns of members only through
// this table; the defaulted == compares it either way. The flag is marked discrete because a bool
// has no halfway value.
constexpr auto kThemeMembers = membersOf(
    member(&TD::useMaterial3, discrete), member(&TD::colorScheme),
    // Description-wide colours.
    member(&TD::primaryColor), member(&TD::primaryColorDark), member(&TD::primaryColorLight),
    member(&TD::highlightColor), member(&TD::indicatorColor), member(&TD::disabledColor),
    member(&TD::scaffoldBackgroundColor), member(&TD::canvasColor), member(&TD::cardColor),
    member(&TD::dialogBackgroundColor), member(&TD::dividerColor), member(&TD::shadowColor),
    member(&TD::splashColor), member(&TD::hoverColor), member(&TD::focusColor),
    // Text and icon styles.
    member(&TD::textTheme), member(&TD::primaryTextTheme), member(&TD::iconTheme),
    member(&TD::primaryIconTheme),
    // Control styles.
    member(&TD::appBarTheme), member(&TD::elevatedButtonStyle), member(&TD::filledButtonStyle),
    member(&TD::textButtonStyle), member(&TD::outlinedButtonStyle), member(&TD::drawerTheme),
    member(&TD::dialogTheme), member(&TD::datePickerTheme), member(&TD::snackBarTheme),
    member(&TD::floatingActionButtonTheme), member(&TD::tabBarTheme), member(&TD::tooltipTheme),
    member(&TD::popupMenuTheme), member(&TD::inputDecorationTheme), member(&TD::listTileTheme),
    member(&TD::extensions));

}  // namespace

// The scheme's colours are copied, not linked: changing colorScheme on the result later leaves
// primaryColor, the text themes and the rest as they were.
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
  // withAlpha replaces the alpha: 0x61 is 97, and 97 / 255 is about 0.38.
  theme.disabledColor = scheme.onSurface.withAlpha(0x61);
  theme.scaffoldBackgroundColor = scheme.surface;
  theme.canvasColor = scheme.surface;
  theme.cardColor = scheme.surfaceContainerLow;
  theme.dialogBackgroundColor = scheme.surfaceContainerHigh;
  theme.dividerColor = scheme.outlineVariant;
  theme.shadowColor = scheme.shadow;
  // Material 3 state layers: 10 % for a press, 8 % hover, 10 % focus.
  theme.splashColor = scheme.onSurface.withAlpha(0x1A);
  // 0x14 is 20, and 20 / 255 is about 0.08; 0x1A is 26, about 0.10.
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
  // No short cut at t = 0 or 1: an extension record's own lerp decides its ends.
  return lerpMembers(a, b, t, kThemeMembers);
}

// Prints only the scheme and the number of extensions, so unequal descriptions can print alike.
std::ostream& operator<<(std::ostream& os, const ThemeData& theme) {
  return os << "ThemeData(" << theme.colorScheme << ", " << theme.extensions.size()
            << " extensions)";
}

}  // namespace toolkit
