/*
 * Defines a theme as four fixed colours handed to BaseTheme, with one object made on first use.
 */
#include "app/theming/themes/theme_corvane.h"

#include <memory>

#include "app/theming/themes/theme_instances.h"

ThemeCorvane::ThemeCorvane()
    : BaseTheme(toolkit::Color(0xFFED2E1C), toolkit::Color(0xFF3949AB), toolkit::Color(0xFF00ADF0),
                toolkit::Color(0xFFBEDCF9)) {}

const ThemeCorvane& ThemeCorvane::instance() {
  // A function-local static is initialised once even if several threads arrive together, so the
  // theme is noted as made once.
  static const auto theme = ThemeInstances::made(
      std::unique_ptr<const ThemeCorvane>(new ThemeCorvane()), ZRTheme::Corvane);
  return *theme;
}
