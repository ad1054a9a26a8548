/*
 * Builds a theme straight from the toolkit's light and dark descriptions, replacing just their
 * colour schemes.
 */
#include "app/theming/themes/theme_default.h"

#include <memory>

#include "app/theming/themes/theme_instances.h"

namespace {

toolkit::ThemeData seeded(toolkit::ThemeData base) {
  // The brightness is read from the old scheme before the assignment replaces it, so the dark base
  // gets a dark scheme from the same seed. The rest of the base is kept.
  base.colorScheme =
      toolkit::ColorScheme::fromSeed(toolkit::Colors::blue, base.colorScheme.brightness);
  return base;
}

}  // namespace

ThemeDefault::ThemeDefault()
    : light_(seeded(toolkit::ThemeData::light())), dark_(seeded(toolkit::ThemeData::dark())) {}

const ThemeDefault& ThemeDefault::instance() {
  static const auto theme = ThemeInstances::made(
      std::unique_ptr<const ThemeDefault>(new ThemeDefault()), ZRTheme::Default);
  return *theme;
}
