/*
 * Pins down the theme catalogue: the order of the seven themes, the text form of their names, and
 * the colours and extension records of several of them. Themes are reached in two ways, through a
 * default-built ZRThemeModel that holds a light and dark pair for each name, and through the
 * instance() of each theme class, and the tests require the two to agree. Expected colours are
 * ARGB literals, while whole themes are compared as ThemeData values. Theme objects are shared
 * across the process and ThemeInstances lists those made so far, so the test of creation order
 * needs a process of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/theming/extensions/zr_application_scaffold_theme_extension.h"
#include "app/theming/extensions/zr_button_theme_extension.h"
#include "app/theming/extensions/zr_desktop_theme_extension.h"
#include "app/theming/extensions/zr_dialog_theme_extension.h"
#include "app/theming/extensions/zr_drawer_menu_item_theme_extension.h"
#include "app/theming/extensions/zr_drawer_menu_theme_extension.h"
#include "app/theming/extensions/zr_form_field_theme_extension.h"
#include "app/theming/models/zr_theme_model.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/theming/themes/theme_corvane.h"
#include "app/theming/themes/theme_default.h"
#include "app/theming/themes/theme_dravik.h"
#include "app/theming/themes/theme_instances.h"
#include "app/theming/themes/theme_oskel.h"
#include "app/theming/themes/theme_pellin.h"
#include "app/theming/themes/theme_tolvere.h"
#include "tests/support/qt_printers.h"

namespace {

using toolkit::Color;
using toolkit::ThemeData;

// The catalogue order as the themes are described, written out here rather
// than taken from the code under test.
const std::vector<ZRTheme> kDescribedOrder = {ZRTheme::Default, ZRTheme::Tolvere,  ZRTheme::Oskel,
                                              ZRTheme::Pellin,  ZRTheme::Brenmoor, ZRTheme::Dravik,
                                              ZRTheme::Corvane};

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

// Lets an optional colour be compared with a literal. Absent becomes 0, the same as fully
// transparent black, so it suits expected values with a non-zero alpha, as all those used here
// have; an unset colour then simply fails the comparison.
std::uint32_t argb(const std::optional<Color>& color) {
  return color ? color->toARGB32() : 0;
}

// The text form carries the type name as well as the enumerator, so the bare enumerator would not
// match.
TEST(ThemeCatalogueTest, NamesHaveTheirTextForm) {
  const struct {
    ZRTheme theme;
    const char* text;
  } cases[] = {
      {ZRTheme::Default, "ZRTheme.Default"},   {ZRTheme::Tolvere, "ZRTheme.Tolvere"},
      {ZRTheme::Oskel, "ZRTheme.Oskel"},       {ZRTheme::Pellin, "ZRTheme.Pellin"},
      {ZRTheme::Brenmoor, "ZRTheme.Brenmoor"}, {ZRTheme::Dravik, "ZRTheme.Dravik"},
      {ZRTheme::Corvane, "ZRTheme.Corvane"},
  };
  for (const auto& c : cases) EXPECT_EQ(toString(c.theme), QString::fromLatin1(c.text));
}

// Nothing is selected here, so this also fixes which theme a new model starts with. The equality
// with the theme's own data would still hold if the theme itself changed, which is why literal
// colours follow it.
TEST(ThemeModelTest, LightIsTheBrenmoorLightDescription) {
  const ZRThemeModel model;
  EXPECT_EQ(model.selectedTheme, ZRTheme::Brenmoor);
  const ThemeData& light = model.light();
  EXPECT_EQ(light, ThemeBrenmoor::instance().light());
  EXPECT_TRUE(ThemeDataExtension::isLight(light));
  EXPECT_EQ(light.colorScheme.primary.toARGB32(), 0xFF005CB2u);
  EXPECT_EQ(argb(light.appBarTheme.backgroundColor), 0xFF005CB2u);
  EXPECT_EQ(argb(light.appBarTheme.foregroundColor), kWhite);
  EXPECT_EQ(light.scaffoldBackgroundColor.toARGB32(), kWhite);
  EXPECT_EQ(light.primaryColorDark.toARGB32(), 0xFF003E78u);
  EXPECT_EQ(light.primaryColorLight.toARGB32(), 0xFF007AECu);
}

// The scheme and primary colours expected here are greys, with equal red, green and blue, so a
// light-mode value such as 0xFF005CB2 left in one of them would show.
TEST(ThemeModelTest, DarkIsTheBrenmoorDarkDescription) {
  const ZRThemeModel model;
  const ThemeData& dark = model.dark();
  EXPECT_EQ(dark, ThemeBrenmoor::instance().dark());
  EXPECT_FALSE(ThemeDataExtension::isLight(dark));
  EXPECT_EQ(dark.colorScheme.primary.toARGB32(), 0xFF4A4A4Au);
  EXPECT_EQ(dark.colorScheme.secondary.toARGB32(), 0xFF808080u);
  EXPECT_EQ(dark.colorScheme.tertiary.toARGB32(), 0xFFE7E7E7u);
  EXPECT_EQ(dark.indicatorColor.toARGB32(), 0xFF656565u);
  EXPECT_EQ(argb(dark.appBarTheme.backgroundColor), 0xFF4A4A4Au);
  EXPECT_EQ(argb(dark.appBarTheme.foregroundColor), kWhite);
  EXPECT_EQ(dark.scaffoldBackgroundColor.toARGB32(), kBlack);
  EXPECT_EQ(dark.primaryColorDark.toARGB32(), 0xFF2D2D2Du);
  EXPECT_EQ(dark.primaryColorLight.toARGB32(), 0xFF676767u);
}

TEST(ThemeModelTest, HoldsEveryThemeInCatalogueOrder) {
  const ZRThemeModel model;
  std::vector<ZRTheme> order;
  // Walks the themes in the model's own iteration order, because that order is what is checked.
  // The lookups by name further down would not notice a different one.
  for (const auto& [name, pair] : model.themes) order.push_back(name);
  EXPECT_EQ(order, kDescribedOrder);
  const std::pair<ZRTheme, const ITheme*> objects[] = {
      {ZRTheme::Default, &ThemeDefault::instance()},
      {ZRTheme::Tolvere, &ThemeTolvere::instance()},
      {ZRTheme::Oskel, &ThemeOskel::instance()},
      {ZRTheme::Pellin, &ThemePellin::instance()},
      {ZRTheme::Brenmoor, &ThemeBrenmoor::instance()},
      {ZRTheme::Dravik, &ThemeDravik::instance()},
      {ZRTheme::Corvane, &ThemeCorvane::instance()},
  };
  // Compares the model's pairs by value with what the theme objects give. The isLight checks catch
  // light and dark being swapped in both places, which the equalities alone would let through.
  for (const auto& [name, theme] : objects) {
    const ZRThemePair& pair = model.themes.at(name);
    EXPECT_EQ(pair.light, theme->light()) << toString(name).toStdString();
    EXPECT_EQ(pair.dark, theme->dark()) << toString(name).toStdString();
    EXPECT_TRUE(ThemeDataExtension::isLight(pair.light));
    EXPECT_FALSE(ThemeDataExtension::isLight(pair.dark));
  }
}

// Runs in a fresh process, where no theme object exists yet.
TEST(ThemeModelDeathTest, BuildingTheModelMakesAllSevenThemesInCatalogueOrder) {
  // This style starts the test program again for the child and runs just this test there. A child
  // that was merely forked would inherit the themes other tests had already made, and the list
  // would not start empty.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A failed expectation inside the child would not count in the parent, so both conditions are
  // folded into the exit code: 0 when the list was empty before and matches the described order
  // after, otherwise 1. The first reading has to come before the model is built, since building it
  // makes the themes.
  EXPECT_EXIT(
      {
        const bool nothingMadeYet = ThemeInstances::madeSoFar().empty();
        const ZRThemeModel model;
        const std::vector<ZRTheme> made = ThemeInstances::madeSoFar();
        const bool inOrder = made == kDescribedOrder;
        std::exit(nothingMadeYet && inOrder ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(ThemeCatalogueTest, EachThemeIsMadeOnceEvenWhenFetchedFromSeveralThreads) {
  // Sized up front so that it never reallocates while the threads run. Each thread writes its own
  // element, so no lock is needed.
  std::vector<const ThemePellin*> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The index is copied because the loop goes on changing i while the thread runs. The vector
    // can be taken by reference, as the threads are joined before it goes away.
    threads.emplace_back([&seen, i] { seen[i] = &ThemePellin::instance(); });
  }
  // Joining must come before seen is read, as it makes the threads' writes visible here. A thread
  // still joinable when destroyed would also end the program.
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(),
                          [&](const ThemePellin* t) { return t == seen.front(); }));
  const std::vector<ZRTheme> made = ThemeInstances::madeSoFar();
  // Equal addresses show that the threads got one object; this shows that its making was recorded
  // once. It holds whether these threads made the theme or an earlier test in the same process
  // did.
  EXPECT_EQ(std::count(made.begin(), made.end(), ZRTheme::Pellin), 1);
  EXPECT_EQ(argb(ThemePellin::instance().light().appBarTheme.backgroundColor), 0xFFB01842u);
}

TEST(ThemeCatalogueTest, DefaultThemeIsTheToolkitDefaultWithASchemeFromBlue) {
  const ThemeDefault& theme = ThemeDefault::instance();
  const struct {
    const ThemeData& data;
    ThemeData base;
  } cases[] = {{theme.light(), ThemeData::light()}, {theme.dark(), ThemeData::dark()}};
  for (const auto& c : cases) {
    // Both modes use the same blue seed, so the brightness taken from the base is what separates
    // the light scheme from the dark one.
    EXPECT_EQ(c.data.colorScheme,
              toolkit::ColorScheme::fromSeed(toolkit::Colors::blue, c.base.brightness()));
    // If the seeded scheme matched the toolkit's own, the check above could not show that it had
    // been replaced.
    EXPECT_NE(c.data.colorScheme, c.base.colorScheme);
    // Puts the toolkit's scheme back into a copy and compares the whole theme, so a change to
    // another compared field shows up without naming the fields one by one.
    ThemeData rest = c.data;
    rest.colorScheme = c.base.colorScheme;
    EXPECT_EQ(rest, c.base);
  }
}

TEST(ThemeCatalogueTest, TolvereReplacesTheWholeAppBarStyle) {
  const ThemeTolvere& theme = ThemeTolvere::instance();
  // Starts from a default style and sets three fields, so the equality also demands that the theme
  // leaves the remaining fields at their defaults.
  toolkit::AppBarTheme light;
  light.backgroundColor = Color(kWhite);
  light.foregroundColor = Color(0xFF1E358C);
  light.iconTheme = toolkit::IconThemeData{}.withColor(Color(0xFF1E358C));
  EXPECT_EQ(theme.light().appBarTheme, light);
  // No height of its own: the toolkit's default applies.
  EXPECT_EQ(theme.light().appBarTheme.toolbarHeight, std::nullopt);

  toolkit::AppBarTheme dark;
  dark.backgroundColor = Color(0xFFD8D8D8);
  dark.foregroundColor = Color(kBlack);
  dark.iconTheme = toolkit::IconThemeData{}.withColor(Color(kBlack));
  EXPECT_EQ(theme.dark().appBarTheme, dark);

  // Everything else is the builder's.
  const BaseTheme plain(Color(0xFFED2E1C), Color(0xFF1E358C), Color(0xFF001489), Color(0xFFBEDCF9));
  // With the builder's app bar swapped into a copy, equality with the builder's theme means that
  // the app bar is the one part that differs in dark mode.
  ThemeData rest = theme.dark();
  rest.appBarTheme = plain.dark().appBarTheme;
  EXPECT_EQ(rest, plain.dark());
}

TEST(ThemeCatalogueTest, DravikRefinesIconsAndAppBar) {
  const ThemeDravik& theme = ThemeDravik::instance();
  const ThemeData& light = theme.light();
  const ThemeData& dark = theme.dark();
  EXPECT_EQ(argb(light.iconTheme.color), kBlack);
  EXPECT_EQ(argb(dark.iconTheme.color), 0xFFC0C0C0u);
  EXPECT_EQ(argb(light.appBarTheme.backgroundColor), 0xFFF7F7F7u);
  EXPECT_EQ(argb(light.appBarTheme.foregroundColor), 0xFF1A255Eu);
  // The field is optional, so an unset height fails here just as a wrong one does.
  EXPECT_EQ(light.appBarTheme.toolbarHeight, 56.0);
  EXPECT_EQ(argb(dark.appBarTheme.backgroundColor), 0xFFD8D8D8u);
  EXPECT_EQ(argb(dark.appBarTheme.foregroundColor), kBlack);
  // The app bar's general icons and its trailing icons have separate icon themes, so giving one a
  // colour leaves the other as it was.
  EXPECT_EQ(argb(dark.appBarTheme.iconTheme->color), kBlack);
  // Trailing icons keep the builder's colour: white over the grey of navy.
  EXPECT_EQ(argb(dark.appBarTheme.actionsIconTheme->color), kWhite);
  EXPECT_EQ(dark.elevatedButtonStyle.shape, std::nullopt);

  // These records carry the same values in both modes, so one set of checks serves both. The
  // scaffold colours differ by mode and are checked separately after the loop.
  for (const ThemeData* data : {&light, &dark}) {
    EXPECT_EQ(*data->extension<ZRButtonThemeExtension>(),
              ZRButtonThemeExtension(50, 37.5, 10, 5, false, false, false));
    EXPECT_EQ(argb(data->extension<ZRDrawerMenuThemeExtension>()->color1), 0xFF1A255Eu);
    EXPECT_EQ(data->extension<ZRDrawerMenuThemeExtension>()->color2, std::nullopt);
    EXPECT_EQ(data->extension<ZRDesktopThemeExtension>()->dimension1, 50);
    // Checks only that the record is there, not what its colours are.
    EXPECT_NE(data->extension<ZRDialogThemeExtension>(), nullptr);
  }
  EXPECT_EQ(argb(light.extension<ZRApplicationScaffoldThemeExtension>()->color1), 0xFFF7F7F7u);
  EXPECT_EQ(argb(light.extension<ZRApplicationScaffoldThemeExtension>()->color2), 0xFFF0F0F0u);
  EXPECT_EQ(argb(dark.extension<ZRApplicationScaffoldThemeExtension>()->color1), 0xFFA9A9A9u);
  EXPECT_EQ(argb(dark.extension<ZRApplicationScaffoldThemeExtension>()->color2), 0xFFC9C9C9u);
}

TEST(ThemeCatalogueTest, OskelCarriesItsRecordsPerMode) {
  const ThemeOskel& theme = ThemeOskel::instance();
  const ThemeData& light = theme.light();
  const ThemeData& dark = theme.dark();
  EXPECT_EQ(argb(light.appBarTheme.backgroundColor), kWhite);
  EXPECT_EQ(argb(dark.appBarTheme.backgroundColor), kWhite);
  EXPECT_EQ(argb(light.appBarTheme.foregroundColor), 0xFFE4007Au);
  EXPECT_EQ(argb(dark.appBarTheme.foregroundColor), kWhite);

  // Each row reads one field from both modes, and its label names the record when a comparison in
  // the loop fails.
  const struct {
    const char* record;
    std::uint32_t lightValue, darkValue;
  } colours[] = {
      {"scaffold 1", argb(light.extension<ZRApplicationScaffoldThemeExtension>()->color1),
       argb(dark.extension<ZRApplicationScaffoldThemeExtension>()->color1)},
      {"scaffold 2", argb(light.extension<ZRApplicationScaffoldThemeExtension>()->color2),
       argb(dark.extension<ZRApplicationScaffoldThemeExtension>()->color2)},
      {"drawer 1", argb(light.extension<ZRDrawerMenuThemeExtension>()->color1),
       argb(dark.extension<ZRDrawerMenuThemeExtension>()->color1)},
      {"drawer 2", argb(light.extension<ZRDrawerMenuThemeExtension>()->color2),
       argb(dark.extension<ZRDrawerMenuThemeExtension>()->color2)},
      {"item 1", argb(light.extension<ZRDrawerMenuItemThemeExtension>()->color1),
       argb(dark.extension<ZRDrawerMenuItemThemeExtension>()->color1)},
      {"item 4", argb(light.extension<ZRDrawerMenuItemThemeExtension>()->color4),
       argb(dark.extension<ZRDrawerMenuItemThemeExtension>()->color4)},
  };
  // Matched to the rows above by position, light value first and dark second, so a row added or
  // moved there needs the same change here. The third pair, for example, belongs to drawer 1:
  // white in light mode and 0xFFB1B1B1 in dark.
  const std::uint32_t expected[][2] = {{0xFFF7F7F7, 0xFFA9A9A9}, {0xFFF0F0F0, 0xFFC9C9C9},
                                       {kWhite, 0xFFB1B1B1},     {kWhite, 0xFFD8D8D8},
                                       {kWhite, 0xFFB1B1B1},     {0xFFE4007A, 0xFFE4007A}};
  for (std::size_t i = 0; i < std::size(colours); ++i) {
    EXPECT_EQ(colours[i].lightValue, expected[i][0]) << colours[i].record;
    EXPECT_EQ(colours[i].darkValue, expected[i][1]) << colours[i].record;
  }
  const auto* form = light.extension<ZRFormFieldThemeExtension>();
  // Stops the test before the lines below read through a null pointer.
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->spacing2, toolkit::EdgeInsets::only(0, 5, 0, 5));
  EXPECT_EQ(argb(form->decoration2->color), 0xFFF6F5F5u);
  EXPECT_EQ(form->spacing1, std::nullopt);
  // Compares pointers, not contents: both modes hold the very same record, so the checks above
  // count for dark as well.
  EXPECT_EQ(dark.extension<ZRFormFieldThemeExtension>(), form);
}

}  // namespace
