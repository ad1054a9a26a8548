#pragma once

#include "app/theming/base/base_theme.h"

// The Dravik theme: navy and lavender, with a white application bar, the
// toolkit's own button shapes and its own in-house records. It refines the
// builder's result: black icons (light grey in dark mode), and a pale grey
// bar in light mode that turns light grey with black text in dark mode.
// One shared object, reached through instance(); any thread may read it.
class ThemeDravik final : public BaseTheme {
 public:
  // The shared object, made (with both descriptions) on first use.
  static const ThemeDravik& instance();

  toolkit::ThemeData from(const toolkit::ThemeData& base) const override;

 private:
  ThemeDravik();
};
