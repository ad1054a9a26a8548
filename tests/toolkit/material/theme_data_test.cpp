/*
 * Checks the theme description as a whole: its defaults, its type scale and the blend between two
 * themes. The blend tests build both ends with one helper that sets values throughout the theme,
 * then look at the exact ends and at the midpoint. Parts meet different rules there: colours and
 * numbers are mixed, flags switch over, and a value missing on one side is replaced by its
 * default. Badge stands in for a record that an application attaches to a theme.
 */
#include <gtest/gtest.h>

#include "toolkit/material/theme_data.h"
#include "toolkit/painting/lerp.h"

namespace {

using namespace toolkit;

TEST(ThemeDataTest, DefaultDescriptionsUseTheBaselineSchemesAndMaterial3) {
  const ThemeData light = ThemeData::light();
  const ThemeData dark = ThemeData::dark();
  EXPECT_TRUE(light.useMaterial3);
  EXPECT_TRUE(dark.useMaterial3);
  EXPECT_EQ(light.colorScheme, ColorScheme::light());
  EXPECT_EQ(dark.colorScheme, ColorScheme::dark());
  EXPECT_EQ(light.brightness(), Brightness::light);
  EXPECT_EQ(dark.brightness(), Brightness::dark);
  // Background colours are taken from the scheme's surface role, so they follow the scheme and are
  // not separate constants.
  EXPECT_EQ(light.scaffoldBackgroundColor, light.colorScheme.surface);
  EXPECT_EQ(dark.canvasColor, dark.colorScheme.surface);
  EXPECT_EQ(light.primaryColor, light.colorScheme.primary);
  EXPECT_EQ(light.iconTheme.color, light.colorScheme.onSurface);
  EXPECT_TRUE(light.extensions.empty());
  // Controls fall back to their own defaults.
  EXPECT_EQ(light.appBarTheme, AppBarTheme{});
  EXPECT_EQ(light.elevatedButtonStyle, ButtonStyle{});
}

// The Material 3 type scale: size, line height, weight, letter spacing.
TEST(ThemeDataTest, TextThemesFollowTheMaterial3TypeScale) {
  // Sizes and line heights are in the same unit here, while TextStyle stores the height as a
  // multiple of the font size. The test converts it back before comparing.
  const struct {
    TextStyle TextTheme::*style;
    double size, lineHeight;
    FontWeight weight;
    double letterSpacing;
  } scale[] = {
      {&TextTheme::displayLarge, 57, 64, FontWeight::w400, -0.25},
      {&TextTheme::displayMedium, 45, 52, FontWeight::w400, 0},
      {&TextTheme::displaySmall, 36, 44, FontWeight::w400, 0},
      {&TextTheme::headlineLarge, 32, 40, FontWeight::w400, 0},
      {&TextTheme::headlineMedium, 28, 36, FontWeight::w400, 0},
      {&TextTheme::headlineSmall, 24, 32, FontWeight::w400, 0},
      {&TextTheme::titleLarge, 22, 28, FontWeight::w400, 0},
      {&TextTheme::titleMedium, 16, 24, FontWeight::w500, 0.15},
      {&TextTheme::titleSmall, 14, 20, FontWeight::w500, 0.1},
      {&TextTheme::bodyLarge, 16, 24, FontWeight::w400, 0.5},
      {&TextTheme::bodyMedium, 14, 20, FontWeight::w400, 0.25},
      {&TextTheme::bodySmall, 12, 16, FontWeight::w400, 0.4},
      {&TextTheme::labelLarge, 14, 20, FontWeight::w500, 0.1},
      {&TextTheme::labelMedium, 12, 16, FontWeight::w500, 0.5},
      {&TextTheme::labelSmall, 11, 16, FontWeight::w500, 0.5},
  };
  for (const ThemeData& theme : {ThemeData::light(), ThemeData::dark()}) {
    for (const auto& row : scale) {
      const TextStyle& style = theme.textTheme.*row.style;
      EXPECT_EQ(style.fontSize, row.size);
      // Stops here when no height is set, because the next line dereferences it.
      ASSERT_TRUE(style.height);
      // For bodyMedium the stored height is 20 / 14, about 1.43, and 14 times that gives 20 again.
      // The small tolerance absorbs the rounding of the division.
      EXPECT_NEAR(*style.fontSize * *style.height, row.lineHeight, 1e-9);
      EXPECT_EQ(style.fontWeight, row.weight);
      EXPECT_EQ(style.letterSpacing, row.letterSpacing);
      EXPECT_EQ(style.color, theme.colorScheme.onSurface);
      // Both text themes are walked with the same member pointer. They differ in what the text
      // lies on: the surface for one, the primary colour for the other.
      EXPECT_EQ((theme.primaryTextTheme.*row.style).color, theme.colorScheme.onPrimary);
    }
  }
}

// A minimal extension record. Its field is const, as records are held by shared pointers to const
// and may belong to several themes at once; a blend makes a new Badge and leaves both sources
// alone.
class Badge final : public ThemeExtensionOf<Badge> {
 public:
  explicit Badge(double size) : size(size) {}
  Badge lerpSameKind(const Badge& other, double t) const {
    return Badge(lerpDouble(size, other.size, t));
  }
  bool operator==(const Badge&) const = default;
  const double size;
};

// A description with a value in every group of parts, so that a lerp that
// forgot a group would not reproduce it.
ThemeData fullyStyled(ThemeData theme, Color accent, double number) {
  // The threshold lies between the 4 and 8 that the tests pass, so the two ends get opposite flags
  // and a switch can be seen.
  theme.useMaterial3 = number > 5;
  theme.primaryColorDark = accent;
  theme.dialogBackgroundColor = accent.withAlpha(200);
  theme.focusColor = accent.withAlpha(30);
  theme.textTheme.bodyMedium.fontSize = number;
  theme.primaryTextTheme.labelSmall.letterSpacing = number / 10;
  theme.iconTheme.size = number * 2;
  theme.primaryIconTheme.opacity = number / 20;
  theme.appBarTheme.backgroundColor = accent;
  theme.appBarTheme.toolbarHeight = 50 + number;
  theme.appBarTheme.actionsIconTheme = IconThemeData{}.withColor(accent);
  theme.elevatedButtonStyle.backgroundColor = StateProperty<Color>::all(accent);
  theme.filledButtonStyle.padding = EdgeInsets::all(number);
  // The disabled colour is fixed and does not depend on the arguments. Both ends share it, so a
  // blend has to leave it unchanged while the fallback moves with the accent.
  theme.textButtonStyle.foregroundColor =
      StateProperty<Color>::resolveWith({{ControlState::disabled, Color(0xFFDCDCDC)}}, accent);
  theme.outlinedButtonStyle.side = BorderSide{accent, number / 4, BorderStyle::solid, -1};
  theme.drawerTheme.shape = ShapeBorder::roundedRectangle(BorderRadius::circular(number));
  theme.dialogTheme.backgroundColor = accent;
  theme.datePickerTheme.todayForegroundColor = StateProperty<Color>::all(accent);
  theme.snackBarTheme.elevation = number;
  theme.floatingActionButtonTheme.foregroundColor = accent;
  theme.tabBarTheme.unselectedLabelColor = accent;
  theme.tooltipTheme.padding = EdgeInsets::all(number);
  theme.popupMenuTheme.surfaceTintColor = accent;
  theme.inputDecorationTheme.fillColor = accent;
  theme.listTileTheme.dense = number > 5;
  // The record goes into this function's own copy of the theme, which was passed by value, so the
  // caller's theme is not touched.
  theme.extensions.add(std::make_shared<const Badge>(number));
  return theme;
}

TEST(ThemeDataTest, LerpReproducesEachEndExactly) {
  const ThemeData a = fullyStyled(ThemeData::light(), Color(0xFF336699), 4);
  const ThemeData b = fullyStyled(ThemeData::dark(), Color(0xFFCC8844), 8);
  // Without a difference between the ends, the two checks below would pass even for a lerp that
  // always returned one of them.
  ASSERT_NE(a, b);
  EXPECT_EQ(ThemeData::lerp(a, b, 0), a);
  // Equality covers the doubles too, so the far end has to be hit exactly. A formula such as a +
  // (b - a) * t can miss b by a rounding error at t = 1.
  EXPECT_EQ(ThemeData::lerp(a, b, 1), b);
}

TEST(ThemeDataTest, LerpBlendsColoursNumbersAndRecordsAndSwitchesFlagsAtTheMidpoint) {
  const ThemeData a = fullyStyled(ThemeData::light(), Color(0xFF000000), 4);
  ThemeData b = fullyStyled(ThemeData::dark(), Color(0xFFFFFFFF), 8);
  // Leaves the height set on one side only, at 54 in a, to show what the blend uses for the
  // missing one.
  b.appBarTheme.toolbarHeight.reset();

  const ThemeData mid = ThemeData::lerp(a, b, 0.5);
  // Black and white are the accents here, so each channel lands on 127.5 and rounds up to 0x80.
  EXPECT_EQ(mid.primaryColorDark.toARGB32(), 0xFF808080u);
  EXPECT_EQ(mid.colorScheme, ColorScheme::lerp(a.colorScheme, b.colorScheme, 0.5));
  // The blended scheme supplies the brightness, which has already gone over to the second theme at
  // exactly 0.5.
  EXPECT_EQ(mid.brightness(), Brightness::dark);
  EXPECT_TRUE(mid.useMaterial3);
  // Just below the midpoint the flag is still that of a, where 4 > 5 is false.
  EXPECT_FALSE(ThemeData::lerp(a, b, 0.49).useMaterial3);
  EXPECT_EQ(mid.textTheme.bodyMedium.fontSize, 6.0);
  // The helper doubles its number for the icon size, so 8 and 16 meet at 12.
  EXPECT_EQ(mid.iconTheme.size, 12.0);
  EXPECT_EQ(mid.filledButtonStyle.padding, EdgeInsets::all(6));
  EXPECT_EQ(mid.elevatedButtonStyle.backgroundColor->resolve({}).toARGB32(), 0xFF808080u);
  // Resolving with disabled has to reach the rule in the blended property and not the grey that
  // its fallbacks mix to.
  EXPECT_EQ(mid.textButtonStyle.foregroundColor->resolve(ControlState::disabled).toARGB32(),
            0xFFDCDCDCu);
  EXPECT_EQ(mid.drawerTheme.shape->borderRadius, BorderRadius::circular(6));
  EXPECT_EQ(mid.snackBarTheme.elevation, 6.0);
  // The record has to be found before its size is read through the pointer. Its 4 and 8 blend to 6
  // like any built-in number.
  ASSERT_NE(mid.extension<Badge>(), nullptr);
  EXPECT_DOUBLE_EQ(mid.extension<Badge>()->size, 6);
  // A bar without a height of its own has the toolkit's 56.
  EXPECT_EQ(mid.appBarTheme.toolbarHeight, (54.0 + AppBarTheme::kDefaultToolbarHeight) / 2);
}

}  // namespace
