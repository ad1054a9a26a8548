/*
 * Holds three optional colours as one read-only record and blends two such records into a new one,
 * leaving both sources as they were.
 */
#include "app/theming/extensions/zr_customer_storage_used_indicator_theme_extension.h"

ZRCustomerStorageUsedIndicatorThemeExtension::ZRCustomerStorageUsedIndicatorThemeExtension(
    std::optional<toolkit::Color> color1, std::optional<toolkit::Color> color2,
    std::optional<toolkit::Color> color3)
    : color1(color1), color2(color2), color3(color3) {}

ZRCustomerStorageUsedIndicatorThemeExtension
ZRCustomerStorageUsedIndicatorThemeExtension::lerpSameKind(
    const ZRCustomerStorageUsedIndicatorThemeExtension& other, double t) const {
  // The three arguments are positional and share one type, so a swapped pair would still compile.
  return ZRCustomerStorageUsedIndicatorThemeExtension(
      toolkit::Color::lerp(color1, other.color1, t), toolkit::Color::lerp(color2, other.color2, t),
      toolkit::Color::lerp(color3, other.color3, t));
}
