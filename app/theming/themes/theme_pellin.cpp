/*
 * Defines a theme as four fixed colours handed to BaseTheme, with one object made on first use.
 */
#include "app/theming/themes/theme_pellin.h"

#include <memory>

#include "app/theming/themes/theme_instances.h"

// The first two colours are deliberately equal in value but separate arguments, so changing the
// crimson means editing both.
ThemePellin::ThemePellin()
    : BaseTheme(toolkit::Color(0xFFB01842), toolkit::Color(0xFFB01842), toolkit::Color(0xFF00ADF0),
                toolkit::Color(0xFFBEDCF9)) {}

const ThemePellin& ThemePellin::instance() {
  static const auto theme =
      ThemeInstances::made(std::unique_ptr<const ThemePellin>(new ThemePellin()), ZRTheme::Pellin);
  return *theme;
}
