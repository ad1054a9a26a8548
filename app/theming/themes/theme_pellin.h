#pragma once

#include "app/theming/base/base_theme.h"

// The Pellin theme: crimson throughout, with light-blue secondaries.
// Plain BaseTheme colours, no options. One shared object, reached through
// instance(); any thread may read it.
class ThemePellin final : public BaseTheme {
 public:
  // The shared object, made (with both descriptions) on first use.
  static const ThemePellin& instance();

 private:
  ThemePellin();
};
