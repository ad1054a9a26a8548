/*
 * Holds the generated glyph tables as compile-time arrays and answers lookups by binary search. A
 * row stores just a font tag and a code point; iconData joins them with the family name from
 * ZRIconFonts.
 */
#include "app/widgets/icons/zr_icon_glyphs.h"

#include <algorithm>
#include <iterator>

#include "app/widgets/icons/zr_icon_fonts.h"

namespace {

constexpr RERididizoroZavorData kZavorGlyphs[] = {
#include "zr_zavor_glyphs.inc"
};

constexpr ZRIconGlyphs::Row kGlyphTable[] = {
#include "zr_icon_glyph_table.inc"
};

// Searches for a neighbour pair whose left value is greater than or equal to the right one, so
// both a swapped pair (7, 5) and a duplicate (5, 5) stop the build.
constexpr bool strictlyInEnumerationOrder() {
  return std::ranges::adjacent_find(kGlyphTable, std::ranges::greater_equal{},
                                    &ZRIconGlyphs::Row::icon) == std::end(kGlyphTable);
}
static_assert(strictlyInEnumerationOrder(),
              "the glyph table must hold each value once, in enumeration order");

}  // namespace

toolkit::IconData RERididizoroZavorData::iconData() const {
  return {codePoint, ZRIconFonts::rerididizoroZavorFamily()};
}

std::span<const RERididizoroZavorData> RERididizoroZavorData::glyphs() {
  return kZavorGlyphs;
}

namespace ZRIconGlyphs {

toolkit::IconData Row::iconData() const {
  return {codePoint, family(font)};
}

std::span<const Row> table() {
  return kGlyphTable;
}

const Row* lookup(ZRIcons icon) {
  // Lands on the first row not below `icon`, which may be a later value or the end, hence both
  // checks.
  const auto* row = std::ranges::lower_bound(kGlyphTable, icon, std::ranges::less{}, &Row::icon);
  return row != std::end(kGlyphTable) && row->icon == icon ? row : nullptr;
}

QString family(Font font) {
  switch (font) {
    case Font::materialIconsOutlined:
      return ZRIconFonts::materialIconsOutlinedFamily();
    case Font::rerididizoroZavor:
      return ZRIconFonts::rerididizoroZavorFamily();
  }
  return {};
}

}  // namespace ZRIconGlyphs
