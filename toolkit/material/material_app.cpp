#include "toolkit/material/material_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QStyle>

#include "toolkit/material/animated_theme.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/icon_theme.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/widgets/builder.h"

namespace toolkit {
namespace {

// The desktop's own palette, as it was before a frame first replaced it.
const QPalette& desktopPalette() {
  static const QPalette desktop = QGuiApplication::palette();
  return desktop;
}

QPalette paletteFor(const ThemeData& theme) {
  const ColorScheme& scheme = theme.colorScheme;
  QPalette palette(desktopPalette());
  const auto set = [&](QPalette::ColorRole role, const Color& color) {
    palette.setColor(QPalette::All, role, toQColor(color));
  };
  set(QPalette::Window, scheme.surfaceContainer);
  set(QPalette::WindowText, scheme.onSurface);
  set(QPalette::Base, scheme.surface);
  set(QPalette::AlternateBase, scheme.surfaceContainerLow);
  set(QPalette::Text, scheme.onSurface);
  set(QPalette::Button, scheme.surfaceContainerHigh);
  set(QPalette::ButtonText, scheme.onSurface);
  set(QPalette::ToolTipBase, scheme.inverseSurface);
  set(QPalette::ToolTipText, scheme.onInverseSurface);
  set(QPalette::PlaceholderText, scheme.onSurfaceVariant);
  set(QPalette::Highlight, scheme.primary);
  set(QPalette::HighlightedText, scheme.onPrimary);
  set(QPalette::Link, scheme.primary);
  set(QPalette::Light, scheme.surfaceBright);
  set(QPalette::Midlight, scheme.surfaceContainerHigh);
  set(QPalette::Mid, scheme.outlineVariant);
  set(QPalette::Dark, scheme.outline);
  set(QPalette::Shadow, scheme.shadow);
  palette.setColor(QPalette::Disabled, QPalette::WindowText,
                   toQColor(scheme.onSurface.withOpacity(0.38)));
  palette.setColor(QPalette::Disabled, QPalette::Text,
                   toQColor(scheme.onSurface.withOpacity(0.38)));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                   toQColor(scheme.onSurface.withOpacity(0.38)));
  return palette;
}

// Whether whoever started the program picked a style (-style, or
// QT_STYLE_OVERRIDE): that one stays.
bool styleChosenAtStart() {
  if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) return true;
  for (const QString& argument : QCoreApplication::arguments()) {
    if (argument == QLatin1String("-style") || argument == QLatin1String("--style") ||
        argument.startsWith(QLatin1String("-style=")) ||
        argument.startsWith(QLatin1String("--style=")))
      return true;
  }
  return false;
}

// Plain Qt widgets beside the tree (a host's menu bar and menus, file
// choosers) draw with the application palette: it follows the frame's theme.
// Only a style that draws from the palette shows it; a desktop's own style
// may paint menus in the desktop's colours and keep them when the mode
// changes, so the frame draws them with Fusion.
void followTheme(const ThemeData& theme) {
  desktopPalette();
  static const bool styleChosen = styleChosenAtStart();
  auto* widgets = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (widgets && !styleChosen && QApplication::style()->name() != QLatin1String("fusion"))
    QApplication::setStyle(QStringLiteral("Fusion"));
  const QPalette palette = paletteFor(theme);
  if (palette != QGuiApplication::palette()) QGuiApplication::setPalette(palette);
}

}  // namespace

bool platformPrefersDark() {
  return desktopPalette().color(QPalette::Window).lightness() < 128;
}

std::shared_ptr<const ThemeData> MaterialApp::effectiveTheme() const {
  static const auto lightBaseline = std::make_shared<const ThemeData>(ThemeData::light());
  static const auto darkBaseline = std::make_shared<const ThemeData>(ThemeData::dark());
  const auto light = options_.theme ? options_.theme : lightBaseline;
  const auto dark =
      options_.darkTheme ? options_.darkTheme : (options_.theme ? options_.theme : darkBaseline);
  switch (options_.themeMode) {
    case ThemeMode::light:
      return light;
    case ThemeMode::dark:
      return dark;
    case ThemeMode::system:
      return platformPrefersDark() ? dark : light;
  }
  return light;
}

WidgetRef MaterialApp::build(BuildContext&) const {
  const std::shared_ptr<const ThemeData> picked = effectiveTheme();
  followTheme(*picked);
  auto content =
      std::make_shared<Builder>([home = options_.home](BuildContext& context) -> WidgetRef {
        const ThemeData& theme = Theme::of(context);
        TextStyle text = theme.textTheme.bodyMedium;
        if (!text.color) text.color = theme.colorScheme.onSurface;
        return std::make_shared<DefaultTextStyle>(
            text, std::make_shared<IconTheme>(theme.iconTheme, home));
      });
  return std::make_shared<AnimatedTheme>(picked, content, options_.themeAnimationDurationMs);
}

}  // namespace toolkit
