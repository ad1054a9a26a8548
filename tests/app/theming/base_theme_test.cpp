/*
 * Builds themes from four brand colours and compares the resulting light and dark descriptions
 * with fixed values. Most tests start from blueTheme(), optionally with changed options, and read
 * the parts from light() and dark(). Dark values are largely the greys of the light ones, so many
 * expected numbers can be worked out from the colour conversions. Other tests cover what stays at
 * the toolkit defaults, how theme extensions are merged, and how a subclass can adjust the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/theming/base/base_theme.h"
#include "app/theming/extensions/zr_application_scaffold_theme_extension.h"
#include "app/theming/extensions/zr_button_theme_extension.h"
#include "app/theming/extensions/zr_dialog_theme_extension.h"

namespace {

using toolkit::Color;
using toolkit::ControlState;
using toolkit::ThemeData;

// Colours are written as alpha, red, green, blue, so the leading FF makes both opaque.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

// The brand colours of a blue theme: accent, primary, secondary, tertiary.
BaseTheme blueTheme(BaseThemeOptions options = {}) {
  return BaseTheme(Color(0xFFED2E1C), Color(0xFF005CB2), Color(0xFF00ADF0), Color(0xFFCCF1FF),
                   std::move(options));
}

// One table row: a label for failure messages, a reader for one colour, and the value expected in
// each mode. The reader is a plain function pointer, so it must not capture anything.
struct ColourCase {
  const char* part;
  Color (*read)(const ThemeData&);
  std::uint32_t light, dark;
};

// Expands to the first two fields of a ColourCase: the expression's text and a reader for it.
// Optional parts are written with .value(), which throws when they are empty instead of reading an
// absent colour.
#define PART(expr) #expr, [](const ThemeData& t) { return t.expr; }

TEST(ThemeBuilderTest, DescriptionWideColoursAndSchemeRolesInBothModes) {
  const BaseTheme theme = blueTheme();
  // The dark brand colours are the greys of the light ones. Primary 005CB2 has channels 0, 92 and
  // 178, whose weighted sum of about 74.3 is cut to 74, or 4A. In the same way ED2E1C becomes 65,
  // 00ADF0 becomes 80 and CCF1FF becomes E7. The lighter and darker primaries are derived per
  // mode, so dark 4A gives 2D and 67. The "on" colours follow the brightness beneath them:
  // tertiary grey 231 takes black, primary grey 74 takes white.
  const ColourCase cases[] = {
      {PART(primaryColor), 0xFF005CB2, 0xFF4A4A4A},
      {PART(primaryColorDark), 0xFF003E78, 0xFF2D2D2D},
      {PART(primaryColorLight), 0xFF007AEC, 0xFF676767},
      {PART(highlightColor), 0xFFCFD8DC, 0xFFD5D5D5},
      {PART(indicatorColor), 0xFFED2E1C, 0xFF656565},
      {PART(disabledColor), 0xFFDCDCDC, 0xFFDCDCDC},
      {PART(scaffoldBackgroundColor), kWhite, kBlack},
      {PART(canvasColor), kWhite, kBlack},
      {PART(cardColor), kWhite, kBlack},
      {PART(dialogBackgroundColor), 0xFFEAEAEA, 0xFFEAEAEA},
      {PART(colorScheme.primary), 0xFF005CB2, 0xFF4A4A4A},
      {PART(colorScheme.onPrimary), kWhite, kWhite},
      {PART(colorScheme.primaryContainer), kWhite, kBlack},
      {PART(colorScheme.onPrimaryContainer), kBlack, kWhite},
      {PART(colorScheme.inversePrimary), 0xFF00ADF0, 0xFF808080},
      {PART(colorScheme.secondary), 0xFF00ADF0, 0xFF808080},
      {PART(colorScheme.onSecondary), kWhite, kWhite},
      {PART(colorScheme.secondaryContainer), kWhite, kBlack},
      {PART(colorScheme.onSecondaryContainer), kBlack, kWhite},
      {PART(colorScheme.tertiary), 0xFFCCF1FF, 0xFFE7E7E7},
      {PART(colorScheme.onTertiary), kBlack, kBlack},
      {PART(colorScheme.tertiaryContainer), 0xFFCFCFCF, 0xFFCFCFCF},
      {PART(colorScheme.onTertiaryContainer), kBlack, kBlack},
      {PART(colorScheme.surface), kWhite, kBlack},
      {PART(colorScheme.surfaceTint), kWhite, kBlack},
      {PART(colorScheme.surfaceContainer), kWhite, kBlack},
      {PART(floatingActionButtonTheme.backgroundColor.value()), 0xFFED2E1C, 0xFF656565},
      {PART(floatingActionButtonTheme.foregroundColor.value()), kWhite, kWhite},
      {PART(iconTheme.color.value()), 0xFF005CB2, 0xFF4A4A4A},
      {PART(drawerTheme.backgroundColor.value()), kWhite, kBlack},
      {PART(dialogTheme.backgroundColor.value()), kWhite, 0xFF4A4A4A},
      {PART(datePickerTheme.backgroundColor.value()), kWhite, 0xFF4A4A4A},
      {PART(snackBarTheme.backgroundColor.value()), 0xFF005CB2, 0xFF4A4A4A},
      {PART(snackBarTheme.contentTextStyle->color.value()), kWhite, kWhite},
      {PART(tabBarTheme.labelColor.value()), kBlack, kWhite},
      {PART(popupMenuTheme.color.value()), kWhite, kBlack},
      {PART(popupMenuTheme.surfaceTintColor.value()), kWhite, kBlack},
  };
  for (const ColourCase& c : cases) {
    // The rows share these two assertions, so the mode and part name are needed to tell which row
    // failed.
    EXPECT_EQ(c.read(theme.light()).toARGB32(), c.light) << "light " << c.part;
    EXPECT_EQ(c.read(theme.dark()).toARGB32(), c.dark) << "dark " << c.part;
  }
  EXPECT_TRUE(ThemeDataExtension::isLight(theme.light()));
  EXPECT_FALSE(ThemeDataExtension::isLight(theme.dark()));
  EXPECT_TRUE(theme.light().useMaterial3);
}

TEST(ThemeBuilderTest, PartsOutsideTheTablesKeepTheToolkitDefaults) {
  const BaseTheme theme = blueTheme();
  // The pairs hold copies of the descriptions, so both references stay valid for the whole loop
  // body.
  for (const auto& [built, base] :
       {std::pair{theme.light(), ThemeData::light()}, {theme.dark(), ThemeData::dark()}}) {
    EXPECT_EQ(built.colorScheme.brightness, base.colorScheme.brightness);
    EXPECT_EQ(built.colorScheme.error, base.colorScheme.error);
    EXPECT_EQ(built.colorScheme.onSurface, base.colorScheme.onSurface);
    EXPECT_EQ(built.colorScheme.outline, base.colorScheme.outline);
    EXPECT_EQ(built.colorScheme.surfaceContainerHighest, base.colorScheme.surfaceContainerHighest);
    EXPECT_EQ(built.splashColor, base.splashColor);
    EXPECT_EQ(built.listTileTheme, base.listTileTheme);
    // Compared with an empty record, unlike its neighbours, which are compared with the toolkit's
    // own theme.
    EXPECT_EQ(built.inputDecorationTheme, toolkit::InputDecorationTheme{});
    EXPECT_EQ(built.primaryIconTheme, base.primaryIconTheme);
    // Only the body sizes and the large title change in the text themes.
    for (auto themes : {&ThemeData::textTheme, &ThemeData::primaryTextTheme}) {
      // A pointer to member picks the text theme, so the ordinary and the primary one go through
      // the same checks.
      const toolkit::TextTheme& text = built.*themes;
      const toolkit::TextTheme& baseText = base.*themes;
      EXPECT_EQ(text.bodyLarge.fontSize, 14.0);
      EXPECT_EQ(text.bodyMedium.fontSize, 14.0);
      EXPECT_EQ(text.bodySmall.fontSize, 14.0);
      EXPECT_EQ(text.titleLarge.fontSize, 18.0);
      // Colour and line height must survive the size change, so the style is adjusted and not
      // replaced.
      EXPECT_EQ(text.bodySmall.color, baseText.bodySmall.color);
      EXPECT_EQ(text.bodySmall.height, baseText.bodySmall.height);
      // A sample from the other style groups, which must be equal to the toolkit's in every field.
      for (auto style : {&toolkit::TextTheme::displayLarge, &toolkit::TextTheme::headlineSmall,
                         &toolkit::TextTheme::titleMedium, &toolkit::TextTheme::labelSmall}) {
        EXPECT_EQ(text.*style, baseText.*style);
      }
    }
  }
}

TEST(ThemeBuilderTest, AppBarUsesThePrimaryColourWithBlackOrWhiteOnIt) {
  const BaseTheme theme = blueTheme();
  // The rows refer to the descriptions held by the theme, which outlives them.
  const struct {
    const ThemeData& data;
    std::uint32_t background, foreground;
  } cases[] = {{theme.light(), 0xFF005CB2, kWhite}, {theme.dark(), 0xFF4A4A4A, kWhite}};
  for (const auto& c : cases) {
    const toolkit::AppBarTheme& bar = c.data.appBarTheme;
    EXPECT_EQ(bar.backgroundColor->toARGB32(), c.background);
    // With no bar colours given, the foreground is chosen by contrast. The primary's grey is 74 in
    // both modes, well below the switch to black above 160, so both bars get white.
    EXPECT_EQ(bar.foregroundColor->toARGB32(), c.foreground);
    EXPECT_EQ(bar.toolbarHeight, 56.0);
    EXPECT_EQ(bar.iconTheme->color->toARGB32(), c.foreground);
    EXPECT_EQ(bar.actionsIconTheme->color->toARGB32(), c.foreground);
  }
}

TEST(ThemeBuilderTest, GivenAppBarColoursKeepTheBackgroundAndDeriveTheDarkForeground) {
  // The bar is white in both rows, so the different dark foregrounds come from onAppBar alone.
  // Navy 1A255E greys to about 40, which is not above 160 and gives white. F0F0F0 stays near 240
  // and gives black.
  const struct {
    std::uint32_t onAppBar;
    std::uint32_t darkForeground;
  } cases[] = {
      // The grey of navy is dark: white text.
      {0xFF1A255E, kWhite},
      // The grey of a light grey is light: black text.
      {0xFFF0F0F0, kBlack},
  };
  for (const auto& c : cases) {
    BaseThemeOptions options;
    options.appBar = Color(0xFFFFFFFF);
    options.onAppBar = Color(c.onAppBar);
    const BaseTheme theme = blueTheme(options);
    // A given bar colour is used unchanged in both modes; it is not greyed for dark. The light
    // foreground is also taken as given.
    EXPECT_EQ(theme.light().appBarTheme.backgroundColor->toARGB32(), kWhite);
    EXPECT_EQ(theme.dark().appBarTheme.backgroundColor->toARGB32(), kWhite);
    EXPECT_EQ(theme.light().appBarTheme.foregroundColor->toARGB32(), c.onAppBar);
    EXPECT_EQ(theme.dark().appBarTheme.foregroundColor->toARGB32(), c.darkForeground);
    // The icons must follow the derived foreground, not the colour passed in the options.
    EXPECT_EQ(theme.dark().appBarTheme.iconTheme->color->toARGB32(), c.darkForeground);
  }
}

TEST(ThemeBuilderTest, DefaultButtonAndDialogRecordsAreAddedWhenMissing) {
  const BaseTheme theme = blueTheme();
  for (const ThemeData* data : {&theme.light(), &theme.dark()}) {
    const auto* button = data->extension<ZRButtonThemeExtension>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(*button, ZRButtonThemeExtension(50, 50, 10, 5));
    // Exactly the button and the dialog record; nothing else is added by default.
    EXPECT_EQ(data->extensions.size(), 2u);
  }
  const auto* light = theme.light().extension<ZRDialogThemeExtension>();
  const auto* dark = theme.dark().extension<ZRDialogThemeExtension>();
  ASSERT_NE(light, nullptr);
  ASSERT_NE(dark, nullptr);
  // The light brand is the secondary colour, while the dark brand is the grey of the primary, 4A,
  // and not the secondary's grey 80. The dark neutral 81 is the light CF darkened by 200: its
  // channel falls from 207 by 78 to 129.
  const struct {
    const char* field;
    // A pointer to member lets one loop read the same field from the light and the dark record.
    const std::optional<Color> ZRDialogThemeExtension::*color;
    std::uint32_t light, dark;
  } cases[] = {
      {"brand", &ZRDialogThemeExtension::brandColor, 0xFF00ADF0, 0xFF4A4A4A},
      {"surface", &ZRDialogThemeExtension::surfaceColor, kWhite, kBlack},
      {"neutral", &ZRDialogThemeExtension::neutralColor, 0xFFCFCFCF, 0xFF818181},
      {"on brand", &ZRDialogThemeExtension::onBrandColor, kWhite, kWhite},
      {"on surface", &ZRDialogThemeExtension::onSurfaceColor, kBlack, kWhite},
      {"on neutral", &ZRDialogThemeExtension::onNeutralColor, kBlack, kBlack},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((light->*c.color)->toARGB32(), c.light) << c.field;
    EXPECT_EQ((dark->*c.color)->toARGB32(), c.dark) << c.field;
  }
  // The defaults fill in colours but leave the text style and this decoration unset.
  EXPECT_EQ(light->textStyle, std::nullopt);
  EXPECT_EQ(light->decoration1, std::nullopt);
}

TEST(ThemeBuilderTest, OwnRecordsReplaceDefaultsAndModeRecordsStayInTheirMode) {
  const auto button = std::make_shared<ZRButtonThemeExtension>(1, 2, 3, 4);
  // Used as a mode-specific record because no default of this type exists, so finding it in a mode
  // can only come from the options.
  const auto lightOnly =
      std::make_shared<ZRApplicationScaffoldThemeExtension>(Color(0xFFF7F7F7), Color(0xFFF0F0F0));
  BaseThemeOptions options;
  options.extensions = {button};
  options.extensionsLight = {lightOnly};
  const BaseTheme lightTheme = blueTheme(options);
  // Comparing addresses shows that both modes share the caller's object and that it has taken the
  // place of the default.
  EXPECT_EQ(lightTheme.light().extension<ZRButtonThemeExtension>(), button.get());
  EXPECT_EQ(lightTheme.dark().extension<ZRButtonThemeExtension>(), button.get());
  EXPECT_EQ(lightTheme.light().extension<ZRApplicationScaffoldThemeExtension>(), lightOnly.get());
  EXPECT_EQ(lightTheme.dark().extension<ZRApplicationScaffoldThemeExtension>(), nullptr);
  // Defaults are decided per record type: supplying a button record does not stop the dialog
  // default from being added.
  EXPECT_NE(lightTheme.dark().extension<ZRDialogThemeExtension>(), nullptr);

  BaseThemeOptions darkOptions;
  // The same record given for dark alone, to check the separation in the other direction.
  darkOptions.extensionsDark = {lightOnly};
  const BaseTheme darkTheme = blueTheme(darkOptions);
  EXPECT_EQ(darkTheme.light().extension<ZRApplicationScaffoldThemeExtension>(), nullptr);
  EXPECT_EQ(darkTheme.dark().extension<ZRApplicationScaffoldThemeExtension>(), lightOnly.get());
}

TEST(ThemeBuilderTest, ButtonStylesPerState) {
  const BaseTheme theme = blueTheme();
  const ThemeData& light = theme.light();
  // The toolkit's own scheme, not the built one. The text button takes its surface and onSurface
  // colours from here.
  const toolkit::ColorScheme base = ThemeData::light().colorScheme;
  const auto pressed = toolkit::ControlStates(ControlState::pressed);
  const auto hovered = toolkit::ControlStates(ControlState::hovered);
  const auto disabled = toolkit::ControlStates(ControlState::disabled);

  const toolkit::ButtonStyle& solid = light.elevatedButtonStyle;
  // Filled and elevated buttons share one style, so the checks on the solid style below hold for
  // both.
  EXPECT_EQ(light.filledButtonStyle, solid);
  // Disabled is included on purpose: a solid button keeps its colours in that state.
  for (auto states : {toolkit::ControlStates{}, pressed, disabled}) {
    EXPECT_EQ(solid.backgroundColor->resolve(states).toARGB32(), 0xFF005CB2u);
    EXPECT_EQ(solid.foregroundColor->resolve(states).toARGB32(), kWhite);
    EXPECT_EQ(solid.iconColor->resolve(states).toARGB32(), kWhite);
  }
  // Only the alpha depends on the state: 19 is 25 of 255, about 10 percent, when pressed, and 0F
  // is 15 of 255, about 6 percent, when hovered.
  EXPECT_EQ(solid.overlayColor->resolve(pressed).toARGB32(), 0x19FFFFFFu);
  EXPECT_EQ(solid.overlayColor->resolve(hovered).toARGB32(), 0x0FFFFFFFu);
  EXPECT_EQ(solid.padding, toolkit::EdgeInsets::zero());
  ASSERT_TRUE(solid.shape);
  EXPECT_EQ(solid.shape->kind, toolkit::ShapeBorder::Kind::roundedRectangle);
  EXPECT_EQ(solid.shape->borderRadius, toolkit::BorderRadius::circular(5));
  // The outline is fully transparent but still 2 wide and drawn inside the edge, so it has a width
  // without being visible.
  EXPECT_EQ(solid.shape->side.color.alpha8(), 0);
  EXPECT_EQ(solid.shape->side.width, 2);
  EXPECT_EQ(solid.shape->side.strokeAlign, toolkit::BorderSide::kStrokeAlignInside);

  const toolkit::ButtonStyle& text = light.textButtonStyle;
  EXPECT_EQ(text.backgroundColor->resolve({}), base.surface);
  // The disabled text takes the theme's disabled colour, while the icon below keeps the same
  // colour when disabled.
  EXPECT_EQ(text.foregroundColor->resolve(disabled).toARGB32(), 0xFFDCDCDCu);
  EXPECT_EQ(text.foregroundColor->resolve(pressed), base.onSurface);
  EXPECT_EQ(text.iconColor->resolve(disabled), base.onSurface);
  EXPECT_EQ(text.overlayColor->resolve(pressed).toARGB32(), 0x19FFFFFFu);
  // Padding and shape are left unset, so the toolkit decides them for text buttons.
  EXPECT_EQ(text.padding, std::nullopt);
  EXPECT_EQ(text.shape, std::nullopt);

  const toolkit::ButtonStyle& outlined = light.outlinedButtonStyle;
  // The outlined style sets an icon colour but no text colour.
  EXPECT_EQ(outlined.foregroundColor, std::nullopt);
  EXPECT_EQ(outlined.iconColor->resolve({}).toARGB32(), 0xFF005CB2u);
  EXPECT_EQ(outlined.overlayColor->resolve(pressed).toARGB32(), 0x19005CB2u);
  // Without any state the overlay already has the weaker 0F alpha; pressing raises it to 19. Its
  // base colour is the primary, not white as on solid buttons.
  EXPECT_EQ(outlined.overlayColor->resolve({}).toARGB32(), 0x0F005CB2u);
  EXPECT_EQ(outlined.padding, toolkit::EdgeInsets::zero());
  // The shape carries no outline of its own. The outline is in the separate side field, which lets
  // it remain when the shape is dropped.
  EXPECT_EQ(outlined.shape,
            toolkit::ShapeBorder::roundedRectangle(toolkit::BorderRadius::circular(5)));
  EXPECT_EQ(outlined.side, (toolkit::BorderSide{Color(0xFF005CB2), 2, toolkit::BorderStyle::solid,
                                                toolkit::BorderSide::kStrokeAlignInside}));

  // In dark mode the overlay is black, the solid fill grey.
  EXPECT_EQ(theme.dark().elevatedButtonStyle.overlayColor->resolve(pressed).toARGB32(),
            0x19000000u);
  EXPECT_EQ(theme.dark().elevatedButtonStyle.backgroundColor->resolve({}).toARGB32(), 0xFF4A4A4Au);
}

TEST(ThemeBuilderTest, DefaultButtonShapesLeaveShapesToTheToolkitButKeepTheOutline) {
  BaseThemeOptions options;
  options.withDefaultButtonShapes = true;
  const BaseTheme theme = blueTheme(options);
  for (const ThemeData* data : {&theme.light(), &theme.dark()}) {
    // With the option set, the three shapes are unset, so the toolkit chooses them. The padding
    // checked below is not affected by the option.
    EXPECT_EQ(data->elevatedButtonStyle.shape, std::nullopt);
    EXPECT_EQ(data->filledButtonStyle.shape, std::nullopt);
    EXPECT_EQ(data->outlinedButtonStyle.shape, std::nullopt);
    // Stops the test here if the outline is missing, since the next line reads through the
    // optional.
    ASSERT_TRUE(data->outlinedButtonStyle.side);
    EXPECT_EQ(data->outlinedButtonStyle.side->width, 2);
    EXPECT_EQ(data->elevatedButtonStyle.padding, toolkit::EdgeInsets::zero());
  }
}

TEST(ThemeBuilderTest, FixedControlStyles) {
  const BaseTheme theme = blueTheme();
  for (const ThemeData* data : {&theme.light(), &theme.dark()}) {
    // Dialogs and date pickers must keep one common shape in each mode.
    EXPECT_EQ(data->dialogTheme.shape, data->datePickerTheme.shape);
    ASSERT_TRUE(data->drawerTheme.shape);
    ASSERT_TRUE(data->tabBarTheme.unselectedLabelColor);
    EXPECT_EQ(data->snackBarTheme.contentTextStyle->fontSize, 12.0);
    const toolkit::TooltipThemeData& tooltip = data->tooltipTheme;
    // The tooltip colours are the same in both modes. Its border stays CFD8DC in dark, whereas the
    // highlight colour of the same value turns into the grey D5.
    EXPECT_EQ(tooltip.decoration->color->toARGB32(), 0xFF009688u);
    EXPECT_EQ(tooltip.decoration->borderRadius, toolkit::BorderRadius::zero());
    const toolkit::BorderSide side{Color(0xFFCFD8DC), 1, toolkit::BorderStyle::solid,
                                   toolkit::BorderSide::kStrokeAlignInside};
    EXPECT_EQ(tooltip.decoration->border, toolkit::Border::all(side));
    // Compared exactly, so the literal needs its full precision; 6.67 would not match.
    EXPECT_EQ(tooltip.padding, toolkit::EdgeInsets::all(6.666666666666667));
    EXPECT_EQ(tooltip.textStyle->color->toARGB32(), kWhite);
    EXPECT_EQ(tooltip.textStyle->fontSize, 12.0);
  }
  // Light leaves today's text colour to the toolkit. Dark sets it to white for the plain, selected
  // and disabled states alike.
  EXPECT_EQ(theme.light().datePickerTheme.todayForegroundColor, std::nullopt);
  ASSERT_TRUE(theme.dark().datePickerTheme.todayForegroundColor);
  for (auto states : {toolkit::ControlStates{}, toolkit::ControlStates(ControlState::selected),
                      toolkit::ControlStates(ControlState::disabled)}) {
    EXPECT_EQ(theme.dark().datePickerTheme.todayForegroundColor->resolve(states).toARGB32(),
              kWhite);
  }
}

// A subclass's refinement applies to both descriptions, light first.
class RecordingTheme final : public BaseTheme {
 public:
  RecordingTheme()
      : BaseTheme(Color(0xFFED2E1C), Color(0xFF005CB2), Color(0xFF00ADF0), Color(0xFFCCF1FF)) {}
  // Calls the base first and then changes one field, so the recorded mode is that of a finished
  // description. A virtual call from the base constructor would not reach this override, so the
  // descriptions have to be built after construction.
  ThemeData from(const ThemeData& base) const override {
    ThemeData result = BaseTheme::from(base);
    result.dividerColor = Color(0xFF123456);
    modes.push_back(ThemeDataExtension::isLight(result));
    return result;
  }
  // Mutable because from() is const but has to record its calls.
  mutable std::vector<bool> modes;
};

TEST(ThemeBuilderTest, AnOverrideOfFromShapesBothDescriptionsOnce) {
  const RecordingTheme theme;
  // Dark is asked for first, yet the log must show light before dark. Two entries after two reads
  // also show that each description is built once and then kept.
  EXPECT_EQ(theme.dark().dividerColor.toARGB32(), 0xFF123456u);
  EXPECT_EQ(theme.light().dividerColor.toARGB32(), 0xFF123456u);
  EXPECT_EQ(theme.modes, (std::vector<bool>{true, false}));
}

}  // namespace
