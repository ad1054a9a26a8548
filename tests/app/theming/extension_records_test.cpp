/*
 * Checks how theme extension records blend through lerp and compare through equals. A constant
 * table of factories builds one record of each kind from a single number, and the first two tests
 * run the same rules over the whole table: the two ends of a blend, then a blend against nothing
 * or against a foreign kind. The later tests take single kinds and work through numbers for
 * colours, dimensions, insets and flags. Records are handled through shared pointers, and the
 * result of lerp is cast back to its concrete type so that its fields can be read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/theming/extensions/zr_application_scaffold_theme_extension.h"
#include "app/theming/extensions/zr_button_theme_extension.h"
#include "app/theming/extensions/zr_campaign_theme_extension.h"
#include "app/theming/extensions/zr_customer_storage_used_indicator_theme_extension.h"
#include "app/theming/extensions/zr_desktop_theme_extension.h"
#include "app/theming/extensions/zr_dialog_theme_extension.h"
#include "app/theming/extensions/zr_drawer_menu_item_theme_extension.h"
#include "app/theming/extensions/zr_drawer_menu_theme_extension.h"
#include "app/theming/extensions/zr_form_field_theme_extension.h"

namespace {

using toolkit::BoxDecoration;
using toolkit::Color;
using toolkit::EdgeInsets;
using toolkit::ThemeExtensionRef;

BoxDecoration filled(std::uint32_t argb) {
  BoxDecoration box;
  box.color = Color(argb);
  return box;
}

// Gives the six colours neighbouring values, so a blend that mixed up two fields would show. The
// offsets go into the blue byte, which must have room for them: base 0xFF0000F0 ends at 0xF5
// without a carry into green. The text style and the decoration are left unset.
ZRDialogThemeExtension dialog(std::uint32_t base) {
  ZRDialogThemeExtension::Fields f;
  f.brandColor = Color(base);
  f.surfaceColor = Color(base + 1);
  f.neutralColor = Color(base + 2);
  f.onBrandColor = Color(base + 3);
  f.onSurfaceColor = Color(base + 4);
  f.onNeutralColor = Color(base + 5);
  return ZRDialogThemeExtension(f);
}

// One record of each kind with every field set, at two different values.
struct KindCase {
  const char* name;
  // Builds a new record on each call, so two results for the same number are different objects and
  // have to be compared through equals, not by pointer.
  std::function<ThemeExtensionRef(int)> make;
};

const KindCase kKinds[] = {
    {"scaffold",
     [](int v) {
       // The number lands in the blue byte and must stay below 256, or it would spill into the
       // green byte that tells the fields apart. The tests pass 2, 3 and 200.
       return std::make_shared<ZRApplicationScaffoldThemeExtension>(Color(0xFF000000u + v),
                                                                    Color(0xFF001000u + v));
     }},
    {"button",
     [](int v) {
       // The fifth argument is the one flag that depends on the number: false for 2 and 3, true
       // for 200. Records made from 2 and 200 therefore differ in a flag as well as in their
       // dimensions.
       return std::make_shared<ZRButtonThemeExtension>(v, v + 1, v + 2, v + 3, v > 5, true, false);
     }},
    {"campaign",
     [](int v) {
       return std::make_shared<ZRCampaignThemeExtension>(
           Color(0xFF000000u + v), Color(0xFF000100u + v), Color(0xFF000200u + v),
           Color(0xFF000300u + v), Color(0xFF000400u + v), Color(0xFF000500u + v),
           Color(0xFF000600u + v));
     }},
    {"storage",
     [](int v) {
       return std::make_shared<ZRCustomerStorageUsedIndicatorThemeExtension>(
           Color(0xFF000000u + v), Color(0xFF000100u + v), Color(0xFF000200u + v));
     }},
    {"desktop",
     [](int v) {
       return std::make_shared<ZRDesktopThemeExtension>(v * 10, Color(0xFF000000u + v),
                                                        Color(0xFF000100u + v));
     }},
    {"dialog",
     [](int v) { return std::make_shared<ZRDialogThemeExtension>(dialog(0xFF000000u + v)); }},
    {"drawer item",
     [](int v) {
       return std::make_shared<ZRDrawerMenuItemThemeExtension>(
           Color(0xFF000000u + v), Color(0xFF000100u + v), Color(0xFF000200u + v),
           Color(0xFF000300u + v));
     }},
    {"drawer",
     [](int v) {
       return std::make_shared<ZRDrawerMenuThemeExtension>(Color(0xFF000000u + v),
                                                           Color(0xFF000100u + v));
     }},
    {"form field",
     [](int v) {
       return std::make_shared<ZRFormFieldThemeExtension>(
           EdgeInsets::all(v), filled(0xFF000000u + v), EdgeInsets::symmetric(v, 0),
           filled(0xFF000100u + v));
     }},
};

TEST(ExtensionRecordsTest, LerpGivesThisRecordAtZeroAndTheOtherAtOne) {
  for (const KindCase& kind : kKinds) {
    const ThemeExtensionRef a = kind.make(2);
    const ThemeExtensionRef b = kind.make(200);
    // If the two records compared equal, the checks below would pass whichever of them lerp
    // returned.
    ASSERT_FALSE(a->equals(*b)) << kind.name;
    EXPECT_TRUE(a->lerp(b, 1)->equals(*b)) << kind.name;
    // Here a has its first flag false (2 > 5) and b has it true (200 > 5). Since flags come from
    // the other record even at 0, lerp(b, 0) can't equal a.
    if (kind.make(2)->kind() == typeid(ZRButtonThemeExtension)) continue;  // flags: see below
    EXPECT_TRUE(a->lerp(b, 0)->equals(*a)) << kind.name;
  }
}

// The expectations compare shared pointers, not contents, so an equal copy would fail: the caller
// must get back the object it started from.
TEST(ExtensionRecordsTest, LerpAgainstAnotherKindOrNothingReturnsTheVeryRecord) {
  for (const KindCase& kind : kKinds) {
    const ThemeExtensionRef record = kind.make(3);
    EXPECT_EQ(record->lerp(nullptr, 0.5), record) << kind.name;
    for (const KindCase& other : kKinds) {
      if (&other == &kind) continue;
      EXPECT_EQ(record->lerp(other.make(3), 0.5), record) << kind.name << " vs " << other.name;
    }
  }
}

TEST(ExtensionRecordsTest, ColoursBlendChannelByChannelAndAbsentStaysAbsent) {
  const auto a = std::make_shared<ZRDrawerMenuThemeExtension>(Color(0xFF000000), std::nullopt);
  const auto b = std::make_shared<ZRDrawerMenuThemeExtension>(Color(0xFFFFFFFF), std::nullopt);
  const auto mid = std::static_pointer_cast<const ZRDrawerMenuThemeExtension>(a->lerp(b, 0.5));
  // Red, green and blue run from 0 to 255, and 127.5 rounds up to 128, or 0x80. Alpha is 255 on
  // both sides and stays there.
  EXPECT_EQ(mid->color1->toARGB32(), 0xFF808080u);
  EXPECT_EQ(mid->color2, std::nullopt);

  const auto scaffoldA =
      std::make_shared<ZRApplicationScaffoldThemeExtension>(Color(0xFFF0F0F0), Color(0xFF000000));
  const auto scaffoldB =
      std::make_shared<ZRApplicationScaffoldThemeExtension>(Color(0xFF404040), Color(0xFF646464));
  // The cast isn't checked at run time. It relies on lerp between two records of one kind giving
  // that kind back.
  const auto quarter = std::static_pointer_cast<const ZRApplicationScaffoldThemeExtension>(
      scaffoldA->lerp(scaffoldB, 0.25));
  // 240 * 3/4 + 64 / 4 = 196 and 100 / 4 = 25.
  EXPECT_EQ(quarter->color1->red8(), 196);
  EXPECT_EQ(quarter->color2->red8(), 25);
}

// Each row blends a into b at t and compares the whole record. A number missing on one side counts
// as 0, so 5 against absent at 0.5 gives 2.5, while one missing on both sides stays missing and
// doesn't become 0. Flags are copied from b, absent ones included, which is how false turns into
// nullopt in the third row.
TEST(ExtensionRecordsTest, ButtonNumbersTreatAbsentAsZeroAndFlagsComeFromTheOther) {
  const struct {
    ZRButtonThemeExtension a, b;
    double t;
    ZRButtonThemeExtension expected;
  } cases[] = {
      {ZRButtonThemeExtension(50, 50, 10, 5), ZRButtonThemeExtension(), 0.5,
       ZRButtonThemeExtension(25, 25, 5, 2.5)},
      // The application bar's record against one with nothing set.
      {ZRButtonThemeExtension(),
       ZRButtonThemeExtension(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true,
                              true),
       0.3,
       ZRButtonThemeExtension(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, true,
                              true)},
      // Flags are the other's even at t = 0.
      {ZRButtonThemeExtension(50, 37.5, 10, 5, false, false, false),
       ZRButtonThemeExtension(50, 50, 10, 5, true, std::nullopt, true), 0,
       ZRButtonThemeExtension(50, 37.5, 10, 5, true, std::nullopt, true)},
      // Equal numbers stay as they are at any t.
      {ZRButtonThemeExtension(50, 37.5, 10, 5), ZRButtonThemeExtension(50, 50, 10, 5), 0.5,
       ZRButtonThemeExtension(50, 43.75, 10, 5)},
      {ZRButtonThemeExtension(std::nullopt, 20), ZRButtonThemeExtension(8, 40), 0.25,
       ZRButtonThemeExtension(2, 25)},
  };
  for (const auto& c : cases) {
    const auto a = std::make_shared<ZRButtonThemeExtension>(c.a);
    const auto b = std::make_shared<ZRButtonThemeExtension>(c.b);
    const auto result = std::static_pointer_cast<const ZRButtonThemeExtension>(a->lerp(b, c.t));
    // An absent dimension prints as -1, which keeps it apart from a real 0 in the failure message.
    EXPECT_EQ(*result, c.expected)
        << "t " << c.t << ": (" << result->dimension1.value_or(-1) << ", "
        << result->dimension2.value_or(-1) << ", " << result->dimension3.value_or(-1) << ", "
        << result->dimension4.value_or(-1) << ")";
  }
}

TEST(ExtensionRecordsTest, DesktopDialogAndFormFieldBlendTheirParts) {
  const auto desktop = std::static_pointer_cast<const ZRDesktopThemeExtension>(
      std::make_shared<ZRDesktopThemeExtension>(50, Color(0x00000000), Color(0xDD000000))
          ->lerp(
              std::make_shared<ZRDesktopThemeExtension>(100, Color(0xFFF7F7F7), Color(0xDD000000)),
              0.5));
  EXPECT_DOUBLE_EQ(desktop->dimension1, 75);
  // Alpha runs from 0 to 255, and the halfway value 127.5 is rounded up.
  EXPECT_EQ(desktop->color1->alpha8(), 128);
  EXPECT_EQ(desktop->color2->toARGB32(), 0xDD000000u);

  const auto dialogMid = std::static_pointer_cast<const ZRDialogThemeExtension>(
      std::make_shared<ZRDialogThemeExtension>(dialog(0xFF000000))
          ->lerp(std::make_shared<ZRDialogThemeExtension>(dialog(0xFF0000F0)), 0.5));
  // Blue runs from 0 to 240, so halfway is 120, or 0x78. The last colour starts 5 higher on both
  // sides: 5 and 245 meet at 125, or 0x7D.
  EXPECT_EQ(dialogMid->brandColor->blue8(), 0x78);
  EXPECT_EQ(dialogMid->onNeutralColor->blue8(), 0x7D);
  // dialog() sets neither of these on either side, and blending must not invent a value for them.
  EXPECT_EQ(dialogMid->textStyle, std::nullopt);
  EXPECT_EQ(dialogMid->decoration1, std::nullopt);

  const auto form = std::static_pointer_cast<const ZRFormFieldThemeExtension>(
      std::make_shared<ZRFormFieldThemeExtension>(std::nullopt, std::nullopt,
                                                  EdgeInsets::symmetric(5, 0), filled(0xFFF6F5F5))
          ->lerp(std::make_shared<ZRFormFieldThemeExtension>(
                     std::nullopt, std::nullopt, EdgeInsets::all(15), filled(0xFF000000)),
                 0.5));
  EXPECT_EQ(form->spacing1, std::nullopt);
  EXPECT_EQ(form->decoration1, std::nullopt);
  // Each side is blended by itself towards 15: those at 0 reach 7.5 and those at 5 reach 10.
  EXPECT_EQ(form->spacing2, EdgeInsets::only(7.5, 10, 7.5, 10));
  // 0xF6 is 246 and goes to 0, so halfway is 123, or 0x7B.
  EXPECT_EQ(form->decoration2->color->red8(), 0x7B);
}

}  // namespace
