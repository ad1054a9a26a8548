#include "app/theming/base/base_theme.h"

#include "app/theming/color_extension.h"
#include "app/theming/extensions/zr_button_theme_extension.h"
#include "app/theming/extensions/zr_dialog_theme_extension.h"

namespace {

using toolkit::BorderRadius;
using toolkit::BorderSide;
using toolkit::ButtonStyle;
using toolkit::Color;
using toolkit::ControlState;
using toolkit::EdgeInsets;
using toolkit::ShapeBorder;
using toolkit::StateProperty;
using toolkit::TextStyle;
using toolkit::TextTheme;
using toolkit::ThemeData;

constexpr Color kHighlight{0xFFCFD8DCu};
constexpr Color kDisabled{0xFFDCDCDCu};
constexpr Color kDialogBackground{0xFFEAEAEAu};
// Quiet fills: the tertiary container and the dialog's neutral colour.
constexpr Color kNeutral{0xFFCFCFCFu};
// Dialogs and date pickers share one shape; drawers round their open side.
constexpr ShapeBorder kDialogShape = ShapeBorder::roundedRectangle(BorderRadius::circular(10));
constexpr ShapeBorder kDrawerShape = ShapeBorder::roundedRectangle(BorderRadius{0, 16, 16, 0});
constexpr Color kUnselectedTabLabel = toolkit::Colors::grey;
constexpr Color kTooltipBorder{0xFFCFD8DCu};
constexpr double kButtonRadius = 5;
// Overlay alphas of buttons: pressed, and hovered or focused.
constexpr int kPressedOverlayAlpha = 25;
constexpr int kOverlayAlpha = 15;

Color contrast(Color color) {
  return ColorExtension::mostContrastingBlackOrWhite(color);
}

StateProperty<Color> overlayOf(Color color) {
  return StateProperty<Color>::resolveWith(
      {{ControlState::pressed, color.withAlpha(kPressedOverlayAlpha)}},
      color.withAlpha(kOverlayAlpha));
}

TextTheme withBuilderSizes(TextTheme theme) {
  theme.bodyLarge.fontSize = 14;
  theme.bodyMedium.fontSize = 14;
  theme.bodySmall.fontSize = 14;
  theme.titleLarge.fontSize = 18;
  return theme;
}

TextStyle smallText(Color color) {
  TextStyle style;
  style.color = color;
  style.fontSize = 12;
  return style;
}

toolkit::IconThemeData iconStyleOr(const std::optional<toolkit::IconThemeData>& style,
                                   Color color) {
  return style.value_or(toolkit::IconThemeData{}).withColor(color);
}

}  // namespace

BaseTheme::BaseTheme(Color accent, Color primary, Color secondary, Color tertiary,
                     BaseThemeOptions options)
    : accent(accent),
      primary(primary),
      secondary(secondary),
      tertiary(tertiary),
      highlight(kHighlight),
      appBar(options.appBar),
      onAppBar(options.onAppBar),
      withDefaultButtonShapes(options.withDefaultButtonShapes),
      extensions(std::move(options.extensions)),
      extensionsLight(std::move(options.extensionsLight)),
      extensionsDark(std::move(options.extensionsDark)) {}

const ThemeData& BaseTheme::light() const {
  build();
  return light_;
}

const ThemeData& BaseTheme::dark() const {
  build();
  return dark_;
}

void BaseTheme::build() const {
  std::call_once(built_, [this] {
    light_ = from(ThemeData::light());
    dark_ = from(ThemeData::dark());
  });
}

ThemeData BaseTheme::from(const ThemeData& base) const {
  const bool dark = base.colorScheme.brightness == toolkit::Brightness::dark;
  auto working = [dark](Color c) { return dark ? ColorExtension::monochrome(c) : c; };
  const Color P = working(primary);
  const Color S = working(secondary);
  const Color T = working(tertiary);
  const Color A = working(accent);
  const Color H = working(highlight);
  const Color BG = dark ? contrast(toolkit::Colors::white) : toolkit::Colors::white;
  const Color PD = ColorExtension::darken(P, 75);
  const Color PL = ColorExtension::lighten(P, 75);
  const toolkit::ColorScheme& baseScheme = base.colorScheme;

  toolkit::ThemeExtensions records(extensions);
  for (const auto& record : dark ? extensionsDark : extensionsLight) records.add(record);
  if (!records.contains<ZRButtonThemeExtension>()) {
    records.add(std::make_shared<ZRButtonThemeExtension>(50, 50, 10, 5));
  }
  if (!records.contains<ZRDialogThemeExtension>()) {
    const Color brand = dark ? ColorExtension::monochrome(P) : S;
    const Color neutral = dark ? ColorExtension::darken(kNeutral, 200) : kNeutral;
    ZRDialogThemeExtension::Fields fields;
    fields.brandColor = brand;
    fields.surfaceColor = BG;
    fields.neutralColor = neutral;
    fields.onBrandColor = contrast(brand);
    fields.onSurfaceColor = contrast(BG);
    fields.onNeutralColor = contrast(kNeutral);
    records.add(std::make_shared<ZRDialogThemeExtension>(fields));
  }

  ThemeData r = base;
  r.useMaterial3 = true;
  r.primaryColor = P;
  r.primaryColorDark = PD;
  r.primaryColorLight = PL;
  r.highlightColor = H;
  r.indicatorColor = A;
  r.disabledColor = kDisabled;
  r.scaffoldBackgroundColor = BG;
  r.canvasColor = BG;
  r.cardColor = BG;
  r.dialogBackgroundColor = kDialogBackground;
  r.extensions = std::move(records);

  toolkit::ColorScheme& scheme = r.colorScheme;
  scheme.primary = P;
  scheme.onPrimary = contrast(P);
  scheme.primaryContainer = BG;
  scheme.onPrimaryContainer = contrast(BG);
  scheme.inversePrimary = S;
  scheme.secondary = S;
  scheme.onSecondary = contrast(S);
  scheme.secondaryContainer = BG;
  scheme.onSecondaryContainer = contrast(BG);
  scheme.tertiary = T;
  scheme.onTertiary = contrast(T);
  scheme.tertiaryContainer = kNeutral;
  scheme.onTertiaryContainer = contrast(kNeutral);
  scheme.surface = BG;
  scheme.surfaceTint = BG;
  scheme.surfaceContainer = BG;

  r.textTheme = withBuilderSizes(base.textTheme);
  r.primaryTextTheme = withBuilderSizes(base.primaryTextTheme);

  Color barForeground = contrast(P);
  if (onAppBar) barForeground = dark ? contrast(ColorExtension::monochrome(*onAppBar)) : *onAppBar;
  r.appBarTheme.backgroundColor = appBar.value_or(P);
  r.appBarTheme.foregroundColor = barForeground;
  r.appBarTheme.toolbarHeight = 56;
  r.appBarTheme.iconTheme = iconStyleOr(base.appBarTheme.iconTheme, barForeground);
  r.appBarTheme.actionsIconTheme = iconStyleOr(base.appBarTheme.actionsIconTheme, barForeground);

  const ShapeBorder roundedButton =
      ShapeBorder::roundedRectangle(BorderRadius::circular(kButtonRadius));
  ButtonStyle solid = base.elevatedButtonStyle;
  solid.backgroundColor = StateProperty<Color>::all(P);
  solid.foregroundColor = StateProperty<Color>::all(contrast(P));
  solid.iconColor = StateProperty<Color>::all(contrast(P));
  solid.overlayColor = overlayOf(BG);
  solid.padding = EdgeInsets::zero();
  if (!withDefaultButtonShapes) {
    solid.shape = ShapeBorder::roundedRectangle(
        BorderRadius::circular(kButtonRadius),
        BorderSide{toolkit::Colors::transparent, 2, toolkit::BorderStyle::solid,
                   BorderSide::kStrokeAlignInside});
  }
  r.elevatedButtonStyle = solid;
  r.filledButtonStyle = solid;

  ButtonStyle& text = r.textButtonStyle;
  text.backgroundColor = StateProperty<Color>::all(baseScheme.surface);
  text.foregroundColor = StateProperty<Color>::resolveWith({{ControlState::disabled, kDisabled}},
                                                           baseScheme.onSurface);
  text.iconColor = StateProperty<Color>::all(baseScheme.onSurface);
  text.overlayColor = overlayOf(BG);

  ButtonStyle& outlined = r.outlinedButtonStyle;
  outlined.iconColor = StateProperty<Color>::all(P);
  outlined.overlayColor = overlayOf(P);
  outlined.padding = EdgeInsets::zero();
  if (!withDefaultButtonShapes) outlined.shape = roundedButton;
  outlined.side = BorderSide{P, 2, toolkit::BorderStyle::solid, BorderSide::kStrokeAlignInside};

  r.iconTheme = r.iconTheme.withColor(P);
  r.drawerTheme.backgroundColor = BG;
  r.drawerTheme.shape = kDrawerShape;
  r.dialogTheme.backgroundColor = dark ? P : BG;
  r.dialogTheme.shape = kDialogShape;
  r.datePickerTheme.backgroundColor = dark ? P : BG;
  r.datePickerTheme.shape = kDialogShape;
  if (dark) r.datePickerTheme.todayForegroundColor = StateProperty<Color>::all(contrast(BG));
  r.snackBarTheme.backgroundColor = P;
  r.snackBarTheme.contentTextStyle = smallText(contrast(P));
  r.floatingActionButtonTheme.backgroundColor = A;
  r.floatingActionButtonTheme.foregroundColor = contrast(A);
  r.tabBarTheme.labelColor = contrast(BG);
  r.tabBarTheme.unselectedLabelColor = kUnselectedTabLabel;
  toolkit::BoxDecoration tooltipBox;
  tooltipBox.color = toolkit::Colors::teal;
  tooltipBox.border = toolkit::Border::all(
      BorderSide{kTooltipBorder, 1, toolkit::BorderStyle::solid, BorderSide::kStrokeAlignInside});
  tooltipBox.borderRadius = BorderRadius::zero();
  r.tooltipTheme.decoration = tooltipBox;
  r.tooltipTheme.padding = EdgeInsets::all(20.0 / 3);
  r.tooltipTheme.textStyle = smallText(contrast(toolkit::Colors::teal));
  r.popupMenuTheme.color = BG;
  r.popupMenuTheme.surfaceTintColor = BG;
  r.inputDecorationTheme = toolkit::InputDecorationTheme{};
  return r;
}

namespace ThemeDataExtension {

bool isLight(const ThemeData& theme) {
  return theme.colorScheme.brightness == toolkit::Brightness::light;
}

}  // namespace ThemeDataExtension
