/*
 * Keeps the generated drawings in a sorted compile-time array and finds one by binary search.
 */
#include "app/widgets/icons/zr_lucide_icons_svg.h"

#include <algorithm>
#include <array>

namespace ZRLucideIcons {
namespace {

constexpr Row kTable[] = {
#include "zr_lucide_icons_table.inc"
};

// The search in lookup depends on this order. Equal neighbours pass the check, and lookup then
// returns the first of them.
constexpr bool inEnumerationOrder() {
  return std::ranges::is_sorted(kTable, std::ranges::less{}, &Row::icon);
}
static_assert(inEnumerationOrder(), "the vector table must follow the order of the ZRIcons values");

}  // namespace

std::span<const Row> table() {
  return kTable;
}

const ZRLucideIconsSvg* lookup(ZRIcons icon) {
  const auto* row = std::ranges::lower_bound(kTable, icon, std::ranges::less{}, &Row::icon);
  return row != std::end(kTable) && row->icon == icon ? &row->svg : nullptr;
}

}  // namespace ZRLucideIcons
