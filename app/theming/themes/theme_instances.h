#pragma once

#include <memory>
#include <vector>

#include "app/theming/enums/zr_theme.h"

// How the catalogue's theme objects come into being: each theme class keeps
// one object, made on first use of its instance() and kept for the whole run.
// Making it computes both descriptions and notes the theme in a process-wide
// record of the themes made so far (which shows that the theme model made
// them all, and in which order). Thread-safe.
namespace ThemeInstances {

// Adds `name` to the record of made themes.
void noteMade(ZRTheme name);

// The themes made so far in this process, in the order they were made.
std::vector<ZRTheme> madeSoFar();

// Computes both descriptions of `theme`, notes `name` as made and hands the
// object back. For use inside a theme class's instance(), once.
template <class Theme>
std::unique_ptr<const Theme> made(std::unique_ptr<const Theme> theme, ZRTheme name) {
  theme->light();
  theme->dark();
  noteMade(name);
  return theme;
}

}  // namespace ThemeInstances
