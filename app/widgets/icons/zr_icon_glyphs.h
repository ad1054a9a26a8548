#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "app/widgets/icons/zr_icons.h"
#include "toolkit/material/icon.h"

// A glyph of our own icon font "RERididizoroZavor". Its name is the name of the
// ZRIcons value that shows it. Static data.
struct RERididizoroZavorData {
  std::string_view name;
  char32_t codePoint;

  // The glyph in the "RERididizoroZavor" family.
  toolkit::IconData iconData() const;

  // Every glyph of the font, by code point: U+F101 for the first, each next one
  // the following code point (generated from assets/icons/zavor_glyphs.txt).
  static std::span<const RERididizoroZavorData> glyphs();
};

// The glyph table: the ZRIcons values that have an icon-font glyph, from the
// Material Icons outlined font (by glyph name) or from our own font. Generated
// at build time (see scripts/gen_icon_tables.py). Pure, static data; any thread.
namespace ZRIconGlyphs {

enum class Font { materialIconsOutlined, rerididizoroZavor };

struct Row {
  ZRIcons icon;
  Font font;
  // The Material glyph's name ("arrow_drop_down"), or our glyph's name.
  std::string_view glyphName;
  char32_t codePoint;

  toolkit::IconData iconData() const;
};

// Every row, in the enumeration order of the values; a value appears at most once.
std::span<const Row> table();

// The glyph of `icon`, or null when it has none.
const Row* lookup(ZRIcons icon);

// The font's family name (see ZRIconFonts).
QString family(Font font);

}  // namespace ZRIconGlyphs
