#pragma once

#include <iosfwd>

#include "toolkit/material/app_bar_theme.h"
#include "toolkit/material/brightness.h"
#include "toolkit/material/button_style.h"
#include "toolkit/material/color_scheme.h"
#include "toolkit/material/control_themes.h"
#include "toolkit/material/icon_theme_data.h"
#include "toolkit/material/input_decoration_theme.h"
#include "toolkit/material/surface_themes.h"
#include "toolkit/material/text_theme.h"
#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/color.h"

namespace toolkit {

// A complete theme description: the colour scheme, description-wide colours,
// text styles, the styles of each kind of control, and records of kinds the
// toolkit does not know (extensions). Controls read every colour, text style
// and shape from the description in effect at their position; a part left
// empty means "the control's Material 3 default, derived from colorScheme".
//
// A plain value: copy a description and assign parts to make a variant. Copies
// share the immutable extension records. Any thread may build or read one.
struct ThemeData {
  // The newest design generation of the controls (rounded shapes, tonal
  // surfaces); false keeps the previous one where a control has both.
  bool useMaterial3 = true;

  ColorScheme colorScheme;

  // Description-wide colours that older controls read directly.
  Color primaryColor;
  Color primaryColorDark;
  Color primaryColorLight;
  Color highlightColor;
  Color indicatorColor;
  Color disabledColor;
  Color scaffoldBackgroundColor;
  Color canvasColor;
  Color cardColor;
  Color dialogBackgroundColor;
  Color dividerColor;
  Color shadowColor;
  // Touch feedback: the ink splash, and the overlays while hovered or focused.
  Color splashColor;
  Color hoverColor;
  Color focusColor;

  // Text on surfaces, and text on the primary colour.
  TextTheme textTheme;
  TextTheme primaryTextTheme;
  // Icons on surfaces, and icons on the primary colour.
  IconThemeData iconTheme;
  IconThemeData primaryIconTheme;

  AppBarTheme appBarTheme;
  ButtonStyle elevatedButtonStyle;
  ButtonStyle filledButtonStyle;
  ButtonStyle textButtonStyle;
  ButtonStyle outlinedButtonStyle;
  DrawerThemeData drawerTheme;
  DialogThemeData dialogTheme;
  DatePickerThemeData datePickerTheme;
  SnackBarThemeData snackBarTheme;
  FloatingActionButtonThemeData floatingActionButtonTheme;
  TabBarThemeData tabBarTheme;
  TooltipThemeData tooltipTheme;
  PopupMenuThemeData popupMenuTheme;
  InputDecorationTheme inputDecorationTheme;
  ListTileThemeData listTileTheme;

  ThemeExtensions extensions;

  // The toolkit's default light and dark descriptions: the Material 3
  // baseline scheme and type scale, control styles left to their defaults.
  static ThemeData light();
  static ThemeData dark();
  // A description whose description-wide colours, text and icon styles are
  // derived from `scheme`; control styles are left to their defaults.
  static ThemeData fromColorScheme(const ColorScheme& scheme);

  Brightness brightness() const { return colorScheme.brightness; }

  // The extension record of type Record, or null. Valid while this
  // description (or a copy sharing the record) lives.
  template <class Record>
  const Record* extension() const {
    return extensions.get<Record>();
  }

  // The blend of two descriptions, part by part: colours as Color::lerp,
  // numbers interpolated, text styles, shapes and decorations with their own
  // lerp, extension records with theirs (ThemeExtensions::lerp); what cannot
  // be blended (flags, kinds of shape) switches at t = 0.5. t = 0 gives a
  // description equal to `a` and t = 1 one equal to `b`, except where an
  // extension record's own lerp decides otherwise. Cheap enough to run for
  // every frame of an animated theme change.
  static ThemeData lerp(const ThemeData& a, const ThemeData& b, double t);

  friend bool operator==(const ThemeData&, const ThemeData&) = default;
};

std::ostream& operator<<(std::ostream& os, const ThemeData& theme);

}  // namespace toolkit
