/*
 * Defines a theme wholly through constructor data: four colours and a set of options with its own
 * extension records go to BaseTheme, and the class doesn't override from(). Records that look
 * alike in both modes are given once, while the scaffold and drawer records come in a light and a
 * dark version. The single object is made on first use of instance(), which also has both
 * descriptions computed.
 */
#include "app/theming/themes/theme_oskel.h"

#include <memory>

#include "app/theming/color_extension.h"
#include "app/theming/extensions/zr_application_scaffold_theme_extension.h"
#include "app/theming/extensions/zr_button_theme_extension.h"
#include "app/theming/extensions/zr_campaign_theme_extension.h"
#include "app/theming/extensions/zr_customer_storage_used_indicator_theme_extension.h"
#include "app/theming/extensions/zr_desktop_theme_extension.h"
#include "app/theming/extensions/zr_drawer_menu_item_theme_extension.h"
#include "app/theming/extensions/zr_drawer_menu_theme_extension.h"
#include "app/theming/extensions/zr_form_field_theme_extension.h"
#include "app/theming/themes/theme_instances.h"

namespace {

using toolkit::Color;
namespace Colors = toolkit::Colors;
using ColorExtension::darken;

// The theme's main accent: it colours the text on the application bar, the used part of the
// storage indicator, a campaign colour, the selected drawer item and the second BaseTheme colour.
constexpr Color kMagenta{0xFFE4007Au};
// Shared by the scaffold, the desktop frame, two campaign colours and the third BaseTheme colour.
// Dark mode darkens it for the scaffold only; the desktop record keeps it as it is in both modes.
constexpr Color kPaper{0xFFF7F7F7u};
constexpr Color kPaperShade{0xFFF0F0F0u};

// Sets just the colour and the shape; whatever else a BoxDecoration holds keeps its default.
toolkit::BoxDecoration filledBox(Color color) {
  toolkit::BoxDecoration box;
  box.color = color;
  box.shape = toolkit::BoxShape::rectangle;
  return box;
}

BaseThemeOptions options() {
  // The form field record passes std::nullopt for the label row, so only the input box gets a
  // spacing and a fill. In each mode the drawer and its items share one background, white or white
  // darkened by 200, so the two values must change together. Item text, overlay and accent are the
  // same in both modes, but they are repeated because a record is replaced as a whole, not merged
  // from parts.
  return {
      .appBar = Colors::white,
      .onAppBar = kMagenta,
      .withDefaultButtonShapes = true,
      .extensions =
          {
              std::make_shared<ZRButtonThemeExtension>(50, 37.5, 10, 5, false, false, false),
              std::make_shared<ZRCustomerStorageUsedIndicatorThemeExtension>(
                  Color(0xFFFADCEC), kMagenta, Colors::black),
              std::make_shared<ZRCampaignThemeExtension>(kPaper, Colors::white, Colors::white,
                                                         kPaper, kMagenta, Color(0xFF707070),
                                                         Color(0xFFC0C0C0)),
              std::make_shared<ZRDesktopThemeExtension>(50, kPaper, Colors::black87),
              std::make_shared<ZRFormFieldThemeExtension>(std::nullopt, std::nullopt,
                                                          toolkit::EdgeInsets::symmetric(5, 0),
                                                          filledBox(Color(0xFFF6F5F5))),
          },
      .extensionsLight =
          {
              std::make_shared<ZRApplicationScaffoldThemeExtension>(kPaper, kPaperShade),
              std::make_shared<ZRDrawerMenuThemeExtension>(Colors::white, Colors::white),
              std::make_shared<ZRDrawerMenuItemThemeExtension>(Colors::white, Colors::black,
                                                               Colors::white, kMagenta),
          },
      .extensionsDark =
          {
              std::make_shared<ZRApplicationScaffoldThemeExtension>(darken(kPaper, 200),
                                                                    darken(kPaperShade, 100)),
              std::make_shared<ZRDrawerMenuThemeExtension>(darken(Colors::white, 200),
                                                           darken(Colors::white, 100)),
              std::make_shared<ZRDrawerMenuItemThemeExtension>(
                  darken(Colors::white, 200), Colors::black, Colors::white, kMagenta),
          },
  };
}

}  // namespace

// The fourth colour is the same pale pink that options() gives the storage indicator's track. It
// is written out in both places, so a change to one doesn't carry over to the other.
ThemeOskel::ThemeOskel()
    : BaseTheme(Color(0xFFED2E1C), kMagenta, kPaper, Color(0xFFFADCEC), options()) {}

const ThemeOskel& ThemeOskel::instance() {
  // The static holds the owning pointer, so the reference returned below stays valid until the
  // program shuts down. Later calls skip the making and return the same object.
  static const auto theme =
      ThemeInstances::made(std::unique_ptr<const ThemeOskel>(new ThemeOskel()), ZRTheme::Oskel);
  return *theme;
}
