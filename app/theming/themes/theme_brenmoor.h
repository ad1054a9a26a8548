#pragma once

#include "app/theming/base/base_theme.h"

// The Brenmoor theme: deep blue with a red accent and light-blue secondaries.
// Plain BaseTheme colours, no options. One shared object, reached through
// instance(); any thread may read it.
class ThemeBrenmoor final : public BaseTheme {
 public:
  // The shared object, made (with both descriptions) on first use.
  static const ThemeBrenmoor& instance();

 private:
  ThemeBrenmoor();
};
