/*
 * Defines a theme in two steps: the constructor hands BaseTheme four colours and a set of options,
 * and from() then adjusts the description that BaseTheme builds. The options carry the theme's own
 * extension records, some common to both modes and some given per mode. The single object is made
 * on first use of instance(), which also has both descriptions computed.
 */
#include "app/theming/themes/theme_dravik.h"

#include <memory>

#include "app/theming/color_extension.h"
#include "app/theming/extensions/zr_application_scaffold_theme_extension.h"
#include "app/theming/extensions/zr_button_theme_extension.h"
#include "app/theming/extensions/zr_campaign_theme_extension.h"
#include "app/theming/extensions/zr_customer_storage_used_indicator_theme_extension.h"
#include "app/theming/extensions/zr_desktop_theme_extension.h"
#include "app/theming/extensions/zr_drawer_menu_item_theme_extension.h"
#include "app/theming/extensions/zr_drawer_menu_theme_extension.h"
#include "app/theming/themes/theme_instances.h"

namespace {

using toolkit::Color;
namespace Colors = toolkit::Colors;
using ColorExtension::darken;

// Used for the text on the application bar, the drawer and its items, a campaign colour and the
// second BaseTheme colour, so a change here shows in all of them.
constexpr Color kNavy{0xFF1A255Eu};
constexpr Color kLavender{0xFF7171B4u};
constexpr Color kLilac{0xFF9E9CE3u};
constexpr Color kPaleLilac{0xFFCCC9FFu};
// Serves both the scaffold record and the light-mode bar in from(), which keeps the two the same
// grey.
constexpr Color kPaper{0xFFF7F7F7u};
constexpr Color kPaperShade{0xFFF0F0F0u};
constexpr Color kDarkIcons{0xFFC0C0C0u};

BaseThemeOptions options() {
  // Records in extensions are the same for both modes; just the scaffold record differs, so it is
  // made once for each mode with darkened greys for dark. The drawer's header colour is left
  // absent, while its background and that of its items are the same navy. The colour arguments are
  // positional, so their order must follow each record's constructor.
  return {
      .appBar = Colors::white,
      .onAppBar = kNavy,
      .withDefaultButtonShapes = true,
      .extensions =
          {
              std::make_shared<ZRButtonThemeExtension>(50, 37.5, 10, 5, false, false, false),
              std::make_shared<ZRCustomerStorageUsedIndicatorThemeExtension>(kPaleLilac, kLavender,
                                                                             Colors::white),
              std::make_shared<ZRCampaignThemeExtension>(Colors::transparent, Colors::transparent,
                                                         kLilac, kPaleLilac, kNavy, kLavender,
                                                         kLilac),
              std::make_shared<ZRDrawerMenuThemeExtension>(kNavy, std::nullopt),
              std::make_shared<ZRDrawerMenuItemThemeExtension>(kNavy, Color(0xFFE9EAEE), kLilac,
                                                               Colors::white),
              std::make_shared<ZRDesktopThemeExtension>(50, Colors::transparent, Colors::black87),
          },
      .extensionsLight = {std::make_shared<ZRApplicationScaffoldThemeExtension>(kPaper,
                                                                                kPaperShade)},
      .extensionsDark = {std::make_shared<ZRApplicationScaffoldThemeExtension>(
          darken(kPaper, 200), darken(kPaperShade, 100))},
  };
}

}  // namespace

ThemeDravik::ThemeDravik()
    : BaseTheme(Color(0xFFD82331), kNavy, Color(0xFFE9E9ED), kLavender, options()) {}

const ThemeDravik& ThemeDravik::instance() {
  // The object is fully constructed before made() asks for its descriptions, so a virtual call to
  // from() at that point reaches this class's override.
  static const auto theme =
      ThemeInstances::made(std::unique_ptr<const ThemeDravik>(new ThemeDravik()), ZRTheme::Dravik);
  return *theme;
}

toolkit::ThemeData ThemeDravik::from(const toolkit::ThemeData& base) const {
  // BaseTheme's result comes first because the lines below edit it; done earlier, these settings
  // could be overwritten.
  toolkit::ThemeData result = BaseTheme::from(base);
  const bool light = ThemeDataExtension::isLight(result);
  result.iconTheme = result.iconTheme.withColor(light ? Colors::black : kDarkIcons);
  // This must stay a reference: edits to a copy would never reach the result.
  toolkit::AppBarTheme& bar = result.appBarTheme;
  // Light mode replaces the background alone and leaves the bar's text and icon settings as
  // BaseTheme made them.
  if (light) {
    bar.backgroundColor = kPaper;
  } else {
    // The bar stays fairly light in dark mode, so its text and icons are set to black to remain
    // readable.
    bar.backgroundColor = darken(Colors::white, 100);
    bar.foregroundColor = Colors::black;
    // The bar may have no icon theme of its own; value_or then starts from an empty one, so the
    // black colour is set either way.
    bar.iconTheme = bar.iconTheme.value_or(toolkit::IconThemeData{}).withColor(Colors::black);
  }
  return result;
}
