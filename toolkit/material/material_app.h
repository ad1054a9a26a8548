#pragma once

#include <QLocale>
#include <QString>
#include <memory>
#include <vector>

#include "toolkit/material/theme_data.h"
#include "toolkit/widgets/stateless_widget.h"

namespace toolkit {

enum class ThemeMode { system, light, dark };

struct MaterialAppOptions {
  // The application's title for the platform (not the window title).
  QString title;
  std::shared_ptr<const ThemeData> theme;
  std::shared_ptr<const ThemeData> darkTheme;
  ThemeMode themeMode = ThemeMode::system;
  // A change of the effective description animates over this time.
  int themeAnimationDurationMs = 200;
  std::vector<QLocale> supportedLocales;
  WidgetRef home;
};

// The application frame: picks the light or dark description by the theme
// mode (system: the desktop's brightness), publishes it with an animated
// change, sets the default text and icon styles from it, and shows `home`.
// The application palette follows the picked description, so plain Qt
// widgets around the tree (a host's menu bar, menus, file choosers) match it;
// they are drawn with the Fusion style, which takes its colours from that
// palette, unless a style was chosen when the program started.
// The home keeps its element and state when the frame rebuilds.
class MaterialApp final : public StatelessWidget {
 public:
  explicit MaterialApp(MaterialAppOptions options, KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), options_(std::move(options)) {}
  const MaterialAppOptions& options() const { return options_; }

  // The description the mode selects (the light baseline when none is given).
  std::shared_ptr<const ThemeData> effectiveTheme() const;

  WidgetRef build(BuildContext& context) const override;

 private:
  MaterialAppOptions options_;
};

// Whether the desktop shows dark colours (read from its window palette as it
// was before any frame replaced it).
bool platformPrefersDark();

}  // namespace toolkit
