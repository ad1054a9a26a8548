#pragma once

#include "app/theming/interfaces/i_theme.h"
#include "toolkit/material/theme_data.h"

// The plain theme: the toolkit's default descriptions with their colour
// schemes generated from the seed colour blue (0xFF2196F3). Not a BaseTheme.
// One shared object, reached through instance(); any thread may read it.
class ThemeDefault final : public ITheme {
 public:
  // The shared object, made (with both descriptions) on first use.
  static const ThemeDefault& instance();

  const toolkit::ThemeData& light() const override { return light_; }
  const toolkit::ThemeData& dark() const override { return dark_; }

 private:
  ThemeDefault();

  toolkit::ThemeData light_;
  toolkit::ThemeData dark_;
};
