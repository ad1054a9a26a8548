/*
 * Defines a theme as four fixed colours handed to BaseTheme, with one object made on first use.
 */
#include "app/theming/themes/theme_brenmoor.h"

#include <memory>

#include "app/theming/themes/theme_instances.h"

ThemeBrenmoor::ThemeBrenmoor()
    : BaseTheme(toolkit::Color(0xFFED2E1C), toolkit::Color(0xFF005CB2), toolkit::Color(0xFF00ADF0),
                toolkit::Color(0xFFCCF1FF)) {}

const ThemeBrenmoor& ThemeBrenmoor::instance() {
  // The constructor is private, so std::make_unique could not call it; new is used inside the
  // class instead.
  static const auto theme = ThemeInstances::made(
      std::unique_ptr<const ThemeBrenmoor>(new ThemeBrenmoor()), ZRTheme::Brenmoor);
  return *theme;
}
