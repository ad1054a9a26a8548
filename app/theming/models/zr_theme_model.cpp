/*
 * Collects the named themes into one map when the model is constructed, then answers light() and
 * dark() by looking up the selected name in it.
 */
#include "app/theming/models/zr_theme_model.h"

#include "app/theming/interfaces/i_theme.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/theming/themes/theme_corvane.h"
#include "app/theming/themes/theme_default.h"
#include "app/theming/themes/theme_dravik.h"
#include "app/theming/themes/theme_oskel.h"
#include "app/theming/themes/theme_pellin.h"
#include "app/theming/themes/theme_tolvere.h"

namespace {

// Fetching a theme object for the first time makes it; the order of this
// list is the order in which they are made.
std::map<ZRTheme, ZRThemePair> catalogue() {
  // A braced list is evaluated from left to right, which fixes the order of the instance() calls.
  // The pointers stay valid because each theme object lives in a function-local static.
  const std::pair<ZRTheme, const ITheme*> objects[] = {
      {ZRTheme::Default, &ThemeDefault::instance()},
      {ZRTheme::Tolvere, &ThemeTolvere::instance()},
      {ZRTheme::Oskel, &ThemeOskel::instance()},
      {ZRTheme::Pellin, &ThemePellin::instance()},
      {ZRTheme::Brenmoor, &ThemeBrenmoor::instance()},
      {ZRTheme::Dravik, &ThemeDravik::instance()},
      {ZRTheme::Corvane, &ThemeCorvane::instance()},
  };
  std::map<ZRTheme, ZRThemePair> themes;
  // ZRThemePair declares dark before light, and both have the same type, so swapping them here
  // would compile and exchange the modes. The pair holds its own copies. A name listed twice would
  // keep its first entry.
  for (const auto& [name, theme] : objects)
    themes.emplace(name, ZRThemePair{theme->dark(), theme->light()});
  return themes;
}

}  // namespace

ZRThemeModel::ZRThemeModel() : themes(catalogue()) {}

const toolkit::ThemeData& ZRThemeModel::light() const {
  // at() throws std::out_of_range if the selected theme has no entry in catalogue(), so a newly
  // selectable theme must be added there too.
  return themes.at(selectedTheme).light;
}

const toolkit::ThemeData& ZRThemeModel::dark() const {
  return themes.at(selectedTheme).dark;
}
