#pragma once

#include "app/theming/base/base_theme.h"

// The Tolvere theme: dark and royal blue with a red accent. It replaces the
// builder's application-bar style with a plain one: white with the primary
// colour in light mode, light grey with black in dark mode (no toolbar height
// or trailing-icon colour of its own). One shared object, reached through
// instance(); any thread may read it.
class ThemeTolvere final : public BaseTheme {
 public:
  // The shared object, made (with both descriptions) on first use.
  static const ThemeTolvere& instance();

  toolkit::ThemeData from(const toolkit::ThemeData& base) const override;

 private:
  ThemeTolvere();
};
