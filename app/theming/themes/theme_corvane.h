#pragma once

#include "app/theming/base/base_theme.h"

// The Corvane theme: indigo with a red accent and light-blue secondaries.
// Plain BaseTheme colours, no options. One shared object, reached through
// instance(); any thread may read it.
class ThemeCorvane final : public BaseTheme {
 public:
  // The shared object, made (with both descriptions) on first use.
  static const ThemeCorvane& instance();

 private:
  ThemeCorvane();
};
