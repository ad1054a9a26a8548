#include "toolkit/material/material_app.h"

#include <QGuiApplication>
#include <QPalette>

#include "toolkit/material/animated_theme.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/icon_theme.h"
#include "toolkit/material/theme.h"
#include "toolkit/widgets/builder.h"

namespace toolkit {

bool platformPrefersDark() {
  return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

std::shared_ptr<const ThemeData> MaterialApp::effectiveTheme() const {
  static const auto lightBaseline = std::make_shared<const ThemeData>(ThemeData::light());
  static const auto darkBaseline = std::make_shared<const ThemeData>(ThemeData::dark());
  const auto light = options_.theme ? options_.theme : lightBaseline;
  const auto dark = options_.darkTheme ? options_.darkTheme : (options_.theme ? options_.theme : darkBaseline);
  switch (options_.themeMode) {
    case ThemeMode::light: return light;
    case ThemeMode::dark: return dark;
    case ThemeMode::system: return platformPrefersDark() ? dark : light;
  }
  return light;
}

WidgetRef MaterialApp::build(BuildContext&) const {
  auto content = std::make_shared<Builder>([home = options_.home](BuildContext& context) -> WidgetRef {
    const ThemeData& theme = Theme::of(context);
    TextStyle text = theme.textTheme.bodyMedium;
    if (!text.color) text.color = theme.colorScheme.onSurface;
    return std::make_shared<DefaultTextStyle>(text, std::make_shared<IconTheme>(theme.iconTheme, home));
  });
  return std::make_shared<AnimatedTheme>(effectiveTheme(), content, options_.themeAnimationDurationMs);
}

}  // namespace toolkit
