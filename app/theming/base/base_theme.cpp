/*
 * Turns four brand colours and a few options into a light and a dark ThemeData. The first call to
 * light or dark builds both and keeps them. For each, from reduces the brand colours to a Palette,
 * copies the toolkit's base theme and lets the apply methods overwrite parts of the copy. Since
 * applyColors changes the colour scheme, later steps that want the toolkit's own colours read them
 * from the base.
 */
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

// Pressed takes the stronger alpha; the other states fall back to the second argument.
StateProperty<Color> overlayOf(Color color) {
  return StateProperty<Color>::resolveWith(
      {{ControlState::pressed, color.withAlpha(kPressedOverlayAlpha)}},
      color.withAlpha(kOverlayAlpha));
}

// Changes four sizes in its own copy; the other styles, and the fonts and colours of these four,
// stay as in the base. The three body styles all become 14, so they no longer differ in size.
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

// Keeps the base's other icon settings and replaces just the colour; with no style set it starts
// from a default one.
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
  // Threads that arrive during the first build wait for it, so none sees a half-filled theme. If
  // the build throws, the next call tries again.
  std::call_once(built_, [this] {
    light_ = from(ThemeData::light());
    dark_ = from(ThemeData::dark());
  });
}

ThemeData BaseTheme::from(const ThemeData& base) const {
  const bool dark = base.colorScheme.brightness == toolkit::Brightness::dark;
  // Dark themes draw the brand colours in grey.
  auto working = [dark](Color c) { return dark ? ColorExtension::monochrome(c) : c; };
  // Later steps must take the brand colours from here and not from the members primary or accent,
  // or a dark theme would show them in full colour. The dark background is the contrast colour of
  // white.
  const Palette palette{
      .dark = dark,
      .primary = working(primary),
      .secondary = working(secondary),
      .tertiary = working(tertiary),
      .accent = working(accent),
      .highlight = working(highlight),
      .background = dark ? contrast(toolkit::Colors::white) : toolkit::Colors::white};

  // Fields that no step below sets keep the toolkit's value.
  ThemeData theme = base;
  theme.useMaterial3 = true;
  theme.extensions = extensionsFor(palette);
  applyColors(theme, palette);
  theme.textTheme = withBuilderSizes(base.textTheme);
  theme.primaryTextTheme = withBuilderSizes(base.primaryTextTheme);
  applyAppBar(theme, palette, base);
  // Gets the base's scheme because applyColors has already overwritten surface in
  // theme.colorScheme.
  applyButtons(theme, palette, base.colorScheme);
  applySurfaces(theme, palette);
  return theme;
}

toolkit::ThemeExtensions BaseTheme::extensionsFor(const Palette& palette) const {
  toolkit::ThemeExtensions records(extensions);
  for (const auto& record : palette.dark ? extensionsDark : extensionsLight) records.add(record);
  // The defaults come after both of the caller's lists, so a record the caller supplied is found
  // here and the default is left out.
  if (!records.contains<ZRButtonThemeExtension>()) {
    records.add(std::make_shared<ZRButtonThemeExtension>(50, 50, 10, 5));
  }
  if (!records.contains<ZRDialogThemeExtension>()) {
    const Color brand =
        palette.dark ? ColorExtension::monochrome(palette.primary) : palette.secondary;
    const Color neutral = palette.dark ? ColorExtension::darken(kNeutral, 200) : kNeutral;
    ZRDialogThemeExtension::Fields fields;
    fields.brandColor = brand;
    fields.surfaceColor = palette.background;
    fields.neutralColor = neutral;
    fields.onBrandColor = contrast(brand);
    fields.onSurfaceColor = contrast(palette.background);
    fields.onNeutralColor = contrast(kNeutral);
    records.add(std::make_shared<ZRDialogThemeExtension>(fields));
  }
  return records;
}

void BaseTheme::applyColors(ThemeData& theme, const Palette& palette) {
  const Color background = palette.background;
  theme.primaryColor = palette.primary;
  theme.primaryColorDark = ColorExtension::darken(palette.primary, 75);
  theme.primaryColorLight = ColorExtension::lighten(palette.primary, 75);
  theme.highlightColor = palette.highlight;
  theme.indicatorColor = palette.accent;
  theme.disabledColor = kDisabled;
  theme.scaffoldBackgroundColor = background;
  theme.canvasColor = background;
  theme.cardColor = background;
  theme.dialogBackgroundColor = kDialogBackground;

  toolkit::ColorScheme& scheme = theme.colorScheme;
  scheme.primary = palette.primary;
  // The on-colours set here are computed from the fill they are drawn on, so a changed fill needs
  // its partner changed with it. onSurface is not set and stays as in the base.
  scheme.onPrimary = contrast(palette.primary);
  scheme.primaryContainer = background;
  scheme.onPrimaryContainer = contrast(background);
  scheme.inversePrimary = palette.secondary;
  scheme.secondary = palette.secondary;
  scheme.onSecondary = contrast(palette.secondary);
  scheme.secondaryContainer = background;
  scheme.onSecondaryContainer = contrast(background);
  scheme.tertiary = palette.tertiary;
  scheme.onTertiary = contrast(palette.tertiary);
  // The same constant in both themes, unlike the other containers, which take the background.
  scheme.tertiaryContainer = kNeutral;
  scheme.onTertiaryContainer = contrast(kNeutral);
  scheme.surface = background;
  // A surface tinted with its own colour stays the same, so the tint brings in no other hue.
  scheme.surfaceTint = background;
  scheme.surfaceContainer = background;
}

void BaseTheme::applyAppBar(ThemeData& theme, const Palette& palette, const ThemeData& base) const {
  Color foreground = contrast(palette.primary);
  if (onAppBar) {
    // In dark a given onAppBar only decides the choice: it is turned grey, and the foreground
    // becomes black or white, whichever contrasts with that grey.
    foreground = palette.dark ? contrast(ColorExtension::monochrome(*onAppBar)) : *onAppBar;
  }
  toolkit::AppBarTheme& bar = theme.appBarTheme;
  // A given appBar colour is used as it is in both themes, without the grey step that
  // palette.primary went through in dark.
  bar.backgroundColor = appBar.value_or(palette.primary);
  bar.foregroundColor = foreground;
  bar.toolbarHeight = 56;
  bar.iconTheme = iconStyleOr(base.appBarTheme.iconTheme, foreground);
  bar.actionsIconTheme = iconStyleOr(base.appBarTheme.actionsIconTheme, foreground);
}

void BaseTheme::applyButtons(ThemeData& theme, const Palette& palette,
                             const toolkit::ColorScheme& baseScheme) const {
  const Color primaryColor = palette.primary;
  // Starts as a copy of the elevated style and is then assigned to both kinds, so elevated and
  // filled buttons look alike and the base's filled style is dropped.
  ButtonStyle solid = theme.elevatedButtonStyle;
  solid.backgroundColor = StateProperty<Color>::all(primaryColor);
  solid.foregroundColor = StateProperty<Color>::all(contrast(primaryColor));
  solid.iconColor = StateProperty<Color>::all(contrast(primaryColor));
  // The overlay takes the background colour because it lies on a primary fill, where a primary
  // overlay would not show. Outlined buttons, given no fill here, use primary.
  solid.overlayColor = overlayOf(palette.background);
  solid.padding = EdgeInsets::zero();
  if (!withDefaultButtonShapes) {
    solid.shape = ShapeBorder::roundedRectangle(
        BorderRadius::circular(kButtonRadius),
        BorderSide{toolkit::Colors::transparent, 2, toolkit::BorderStyle::solid,
                   BorderSide::kStrokeAlignInside});
  }
  theme.elevatedButtonStyle = solid;
  theme.filledButtonStyle = solid;

  ButtonStyle& text = theme.textButtonStyle;
  // Text buttons keep the toolkit's own surface and onSurface instead of brand colours.
  text.backgroundColor = StateProperty<Color>::all(baseScheme.surface);
  text.foregroundColor = StateProperty<Color>::resolveWith({{ControlState::disabled, kDisabled}},
                                                           baseScheme.onSurface);
  text.iconColor = StateProperty<Color>::all(baseScheme.onSurface);
  text.overlayColor = overlayOf(palette.background);

  ButtonStyle& outlined = theme.outlinedButtonStyle;
  outlined.iconColor = StateProperty<Color>::all(primaryColor);
  outlined.overlayColor = overlayOf(primaryColor);
  outlined.padding = EdgeInsets::zero();
  if (!withDefaultButtonShapes) {
    outlined.shape = ShapeBorder::roundedRectangle(BorderRadius::circular(kButtonRadius));
  }
  // Set outside the condition, so outlined buttons get the primary border with the default shapes
  // too.
  outlined.side =
      BorderSide{primaryColor, 2, toolkit::BorderStyle::solid, BorderSide::kStrokeAlignInside};
}

void BaseTheme::applySurfaces(ThemeData& theme, const Palette& palette) {
  const Color primaryColor = palette.primary;
  const Color background = palette.background;
  // Dark dialogs take the brand colour, light ones the background.
  const Color dialog = palette.dark ? primaryColor : background;
  theme.iconTheme = theme.iconTheme.withColor(primaryColor);
  theme.drawerTheme.backgroundColor = background;
  theme.drawerTheme.shape = kDrawerShape;
  theme.dialogTheme.backgroundColor = dialog;
  theme.dialogTheme.shape = kDialogShape;
  theme.datePickerTheme.backgroundColor = dialog;
  theme.datePickerTheme.shape = kDialogShape;
  // Light themes keep the toolkit's colour for today's date.
  if (palette.dark) {
    theme.datePickerTheme.todayForegroundColor = StateProperty<Color>::all(contrast(background));
  }
  theme.snackBarTheme.backgroundColor = primaryColor;
  theme.snackBarTheme.contentTextStyle = smallText(contrast(primaryColor));
  theme.floatingActionButtonTheme.backgroundColor = palette.accent;
  theme.floatingActionButtonTheme.foregroundColor = contrast(palette.accent);
  theme.tabBarTheme.labelColor = contrast(background);
  theme.tabBarTheme.unselectedLabelColor = kUnselectedTabLabel;
  toolkit::BoxDecoration tooltipBox;
  tooltipBox.color = toolkit::Colors::teal;
  tooltipBox.border = toolkit::Border::all(
      BorderSide{kTooltipBorder, 1, toolkit::BorderStyle::solid, BorderSide::kStrokeAlignInside});
  tooltipBox.borderRadius = BorderRadius::zero();
  theme.tooltipTheme.decoration = tooltipBox;
  // About 6.67 on each side; 20 / 3 in integers would give 6.
  theme.tooltipTheme.padding = EdgeInsets::all(20.0 / 3);
  theme.tooltipTheme.textStyle = smallText(contrast(toolkit::Colors::teal));
  theme.popupMenuTheme.color = background;
  theme.popupMenuTheme.surfaceTintColor = background;
  theme.inputDecorationTheme = toolkit::InputDecorationTheme{};
}

namespace ThemeDataExtension {

// Works on built themes too, since from leaves the scheme's brightness as the base had it.
bool isLight(const ThemeData& theme) {
  return theme.colorScheme.brightness == toolkit::Brightness::light;
}

}  // namespace ThemeDataExtension
