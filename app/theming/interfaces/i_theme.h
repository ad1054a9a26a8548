#pragma once

#include "toolkit/material/theme_data.h"

// Anything that offers a finished light and dark theme description, such as
// the named themes of the catalogue. The descriptions are computed once and
// never change; the references stay valid as long as the theme object, which
// for the catalogue's themes is the whole run. Any thread may read them.
class ITheme {
 public:
  virtual ~ITheme() = default;

  virtual const toolkit::ThemeData& light() const = 0;
  virtual const toolkit::ThemeData& dark() const = 0;
};
