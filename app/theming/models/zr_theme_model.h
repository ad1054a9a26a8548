#pragma once

#include <map>

#include "app/state/zr_change_notifier.h"
#include "app/theming/enums/zr_theme.h"
#include "toolkit/material/theme_data.h"

// The dark and light description of one named theme.
struct ZRThemePair {
  toolkit::ThemeData dark;
  toolkit::ThemeData light;
};

// All named themes, and the light and dark description of the selected one
// for the application frame. Construction makes every theme object of the
// catalogue (in catalogue order) and copies their descriptions; the model
// never changes afterwards and never notifies by itself. Main thread only, as
// every model.
class ZRThemeModel : public ZRChangeNotifier {
 public:
  ZRThemeModel();

  // The selected theme's descriptions. Valid as long as the model.
  const toolkit::ThemeData& light() const;
  const toolkit::ThemeData& dark() const;

  // Every theme of the catalogue; iteration runs in catalogue order.
  const std::map<ZRTheme, ZRThemePair> themes;
  const ZRTheme selectedTheme = ZRTheme::Brenmoor;
};
