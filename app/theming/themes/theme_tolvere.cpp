/*
 * Defines a theme from four colours handed to BaseTheme, then replaces the application bar
 * settings in the description that BaseTheme builds.
 */
#include "app/theming/themes/theme_tolvere.h"

#include <memory>

#include "app/theming/color_extension.h"
#include "app/theming/themes/theme_instances.h"

ThemeTolvere::ThemeTolvere()
    : BaseTheme(toolkit::Color(0xFFED2E1C), toolkit::Color(0xFF1E358C), toolkit::Color(0xFF001489),
                toolkit::Color(0xFFBEDCF9)) {}

const ThemeTolvere& ThemeTolvere::instance() {
  static const auto theme = ThemeInstances::made(
      std::unique_ptr<const ThemeTolvere>(new ThemeTolvere()), ZRTheme::Tolvere);
  return *theme;
}

toolkit::ThemeData ThemeTolvere::from(const toolkit::ThemeData& base) const {
  toolkit::ThemeData result = BaseTheme::from(base);
  const toolkit::Color white = toolkit::Colors::white;
  // Starts from an empty bar theme rather than the one in the result, so any bar setting from
  // BaseTheme that isn't set again below is dropped.
  toolkit::AppBarTheme bar;
  if (ThemeDataExtension::isLight(result)) {
    bar.backgroundColor = white;
    // The primary colour is read from the finished scheme, so the bar's text and icons follow
    // whatever BaseTheme chose for it.
    bar.foregroundColor = result.colorScheme.primary;
    bar.iconTheme = toolkit::IconThemeData{}.withColor(result.colorScheme.primary);
  } else {
    // One colour serves both text and icons, so they can't drift apart in dark mode.
    const toolkit::Color onBar = ColorExtension::mostContrastingBlackOrWhite(white);
    bar.backgroundColor = ColorExtension::darken(white, 100);
    bar.foregroundColor = onBar;
    bar.iconTheme = toolkit::IconThemeData{}.withColor(onBar);
  }
  result.appBarTheme = bar;
  return result;
}
