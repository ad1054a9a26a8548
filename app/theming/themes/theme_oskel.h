#pragma once

#include "app/theming/base/base_theme.h"

// The Oskel theme: magenta on white, with a white application bar, the
// toolkit's own button shapes and its own in-house records (a white drawer in
// light mode, greyed in dark mode). One shared object, reached through
// instance(); any thread may read it.
class ThemeOskel final : public BaseTheme {
 public:
  // The shared object, made (with both descriptions) on first use.
  static const ThemeOskel& instance();

 private:
  ThemeOskel();
};
