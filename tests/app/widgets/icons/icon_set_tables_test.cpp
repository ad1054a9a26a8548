/*
 * Checks the two tables that map ZRIcons values to something drawable: Lucide drawings and font
 * glyphs. The lists below are written out independently of the tables, so a lost, added or swapped
 * entry shows up as a difference. Later tests join the tables: a value must resolve in at least
 * one of them, and a value shown by our own font must not have a Lucide drawing as well. A
 * deliberate change to the drawings or to our font therefore needs the matching list changed too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/widgets/icons/zr_icon_fonts.h"
#include "app/widgets/icons/zr_icon_glyphs.h"
#include "app/widgets/icons/zr_lucide_icons_svg.h"
#include "tests/support/qt_printers.h"

namespace {

// Turns a value into text for the failure messages, since a bare number would not tell which icon
// failed.
std::string label(ZRIcons icon) {
  return toString(icon).toStdString();
}

// The Lucide drawings the vector table uses, in the order of the values they
// belong to, as published with the icon set.
// clang-format off
const std::vector<std::string_view> kPublishedLucideOrder = {
    "square-plus", "settings", "grip", "arrow-down-to-line", "arrow-up-to-line", "send-to-back",
    "square-arrow-down", "bring-to-front", "square-arrow-up", "arrow-left", "arrow-right", "ratio",
    "shield-ban", "bug", "package", "chart-area", "message-square", "messages-square", "check",
    "square-check", "square", "chevrons-left", "chevrons-right", "ellipsis", "x", "cloud-upload",
    "chevrons-down-up", "shield-check", "arrow-right-from-line", "clipboard-copy", "pencil",
    "badge-dollar-sign", "moon", "layout-dashboard", "brackets", "braces", "circle-minus",
    "tablet-smartphone", "database-zap", "landmark", "chevron-down", "copy-plus", "server-crash",
    "arrow-left-from-line", "chevrons-up-down", "folder-output", "eye-off", "eye", "fast-forward",
    "rewind", "grip-horizontal", "file", "file-search", "download", "database", "upload",
    "chevron-first", "focus", "folder", "folder-check", "folder-closed", "folder-lock",
    "folder-pen", "folder-sync", "align-center", "align-justify", "align-left", "align-right",
    "bold", "paint-bucket", "baseline", "italic", "strikethrough", "underline", "maximize",
    "hard-drive", "history", "hourglass", "camera", "camera-off", "folder-input",
    "arrow-left-right", "circle-plus", "info", "key-round", "book-open-check", "chevron-last",
    "layers", "sun", "arrow-up", "arrow-up-right", "arrow-down-right", "table-properties", "filter",
    "lock", "lock-open", "log-in", "log-out", "mail", "menu", "tag", "minus", "ellipsis-vertical",
    "folder-symlink", "move-right", "chevron-right", "thumbs-down", "thumbs-up", "external-link",
    "replace", "clipboard-paste", "pause", "play", "plus", "chevron-left", "globe", "rss",
    "shield-question", "cloud-cog", "circle-dot", "circle", "redo-2", "refresh-ccw-dot",
    "refresh-ccw", "square-minus", "file-pen-line", "archive-restore", "save", "search", "server",
    "server-off", "server-cog", "wrench", "square-dot", "circle-dashed", "ruler", "group", "image",
    "dot", "rectangle-horizontal", "text-select", "triangle", "shopping-basket", "shopping-cart",
    "skip-forward", "subscript", "superscript", "arrow-right-left", "square-mouse-pointer",
    "rotate-3d", "trash-2", "undo-2", "ungroup", "chevron-up", "user", "users-round", "users",
    "align-end-horizontal", "align-center-horizontal", "align-start-horizontal", "refresh-cw",
    "list", "table", "grid-2x2", "monitor-dot", "file-warning", "battery-warning", "zoom-in",
    "zoom-out", "shrink",
};

// Our font's glyphs in code-point order, from U+F101.
const std::vector<std::string_view> kPublishedZavorOrder = {
    "anchorCenterBottom", "anchorCenterCenter", "anchorCenterTop", "anchorHCenter", "anchorHLeft",
    "anchorHRight", "anchorLeftBottom", "anchorLeftCenter", "anchorLeftTop", "anchorRightBottom",
    "anchorRightCenter", "anchorRightTop", "anchorVBottom", "anchorVCenter", "anchorVTop", "bleed",
    "cropmarksOff", "cropmarksOn", "distributionBlackColumns", "distributionBlackRows",
    "distributionBlack", "distributionColumns", "distributionRows", "distribution",
    "facingHeadToFoot", "facingHeadToHead", "facingSideBySide", "facingWideHeadToFoot",
    "facingWideHeadToHead", "facingWideSideBySide", "flowdirectionHorizontal",
    "flowdirectionVertical", "flowstartBottomLeft", "flowstartBottomRight",
    "flowstartGridBottomLeft", "flowstartGridBottomRight", "flowstartGridTopLeft",
    "flowstartGridTopRight", "flowstartTopLeft", "flowstartTopRight", "impositionBottom",
    "impositionCenterBottom", "impositionCenterCenter", "impositionCenterTop", "impositionCenter",
    "impositionLeftBottom", "impositionLeftCenter", "impositionLeftTop", "impositionLeft",
    "impositionRightBottom", "impositionRightCenter", "impositionRightTop", "impositionRight",
    "impositionTop", "interspaceHorizontal", "interspaceVertical", "interspace",
    "locationBigLeftRight", "locationBigTopBottom", "locationLeftRight", "locationLightLeftRight",
    "locationLightNone", "locationLightTopBottom", "locationNone", "locationTopBottom",
    "orientateEast", "orientateNorth", "orientateSouth", "orientateWest", "pageboxesNo",
    "pageboxes", "positionLandscape", "positionPortrait", "rotateLeft", "rotateRight",
    "typeDoubleSided", "typeSingleSided",
};
// clang-format on

TEST(IconSetTest, FixedVectorRowsHold) {
  // Drawing names often differ from the value names, as with darkMode and "moon", so the pairs are
  // spelled out and cannot be derived from each other.
  const std::pair<ZRIcons, std::string_view> fixed[] = {
      {ZRIcons::add, "square-plus"},
      {ZRIcons::application, "settings"},
      {ZRIcons::applications, "grip"},
      {ZRIcons::arrangeAllDown, "arrow-down-to-line"},
      {ZRIcons::cloudUpload, "cloud-upload"},
      {ZRIcons::darkMode, "moon"},
      {ZRIcons::lightMode, "sun"},
  };
  for (const auto& [icon, name] : fixed) {
    const ZRLucideIconsSvg* svg = ZRLucideIcons::lookup(icon);
    // Stops the test here, because the next line dereferences the pointer.
    ASSERT_NE(svg, nullptr) << label(icon);
    EXPECT_EQ(svg->name, name) << label(icon);
  }
}

TEST(IconSetTest, VectorTableHoldsThePublishedDrawingsInValueOrder) {
  std::vector<std::string_view> names;
  // Collects the names in table order, so the comparison below covers content, order and length at
  // once.
  for (const ZRLucideIcons::Row& row : ZRLucideIcons::table()) names.push_back(row.svg.name);
  EXPECT_EQ(names, kPublishedLucideOrder);
  // Starts at 1 because each row is compared with the one before it. The comparison is strict, so
  // it rules out a value listed twice as well as a row out of place.
  for (std::size_t i = 1; i < ZRLucideIcons::table().size(); ++i) {
    EXPECT_LT(ZRLucideIcons::table()[i - 1].icon, ZRLucideIcons::table()[i].icon)
        << "row " << i << " breaks the order of the values";
  }
  for (const ZRLucideIcons::Row& row : ZRLucideIcons::table()) {
    // Compares addresses, not contents: lookup() must return the entry stored in the table itself.
    // Returning a copy with equal text would fail.
    EXPECT_EQ(ZRLucideIcons::lookup(row.icon), &row.svg) << label(row.icon);
  }
}

TEST(IconSetTest, EveryValueResolvesInAtLeastOneTable) {
  for (ZRIcons icon : ZRIconsInfo::all()) {
    // One table is enough, and both are allowed: add has the drawing "square-plus" and also a
    // Material glyph. A value found in neither would have nothing to show.
    EXPECT_TRUE(ZRLucideIcons::lookup(icon) != nullptr || ZRIconGlyphs::lookup(icon) != nullptr)
        << label(icon);
  }
}

TEST(IconSetTest, GlyphRowsOfTheFixedExamples) {
  struct Case {
    ZRIcons icon;
    ZRIconGlyphs::Font font;
    std::string_view glyphName;
  };
  // Covers both fonts. The row for add has to exist although that value also has a Lucide drawing,
  // since the glyph table is looked up here on its own.
  const Case cases[] = {
      {ZRIcons::abc, ZRIconGlyphs::Font::materialIconsOutlined, "abc"},
      {ZRIcons::add, ZRIconGlyphs::Font::materialIconsOutlined, "add"},
      {ZRIcons::anchorCenterBottom, ZRIconGlyphs::Font::rerididizoroZavor, "anchorCenterBottom"},
      {ZRIcons::anchorHLeft, ZRIconGlyphs::Font::rerididizoroZavor, "anchorHLeft"},
      {ZRIcons::bleed, ZRIconGlyphs::Font::rerididizoroZavor, "bleed"},
  };
  for (const Case& c : cases) {
    const ZRIconGlyphs::Row* row = ZRIconGlyphs::lookup(c.icon);
    ASSERT_NE(row, nullptr) << label(c.icon);
    EXPECT_EQ(row->font, c.font) << label(c.icon);
    EXPECT_EQ(row->glyphName, c.glyphName) << label(c.icon);
  }
  // The code point follows from the place in the published list: anchorHLeft is fifth, so 0xF101 +
  // 4 = 0xF105.
  EXPECT_EQ(ZRIconGlyphs::lookup(ZRIcons::anchorHLeft)->iconData(),
            (toolkit::IconData{0xF105, QStringLiteral("RERididizoroZavor")}));
  // bleed is sixteenth in the list, so 0xF101 + 15 = 0xF110.
  EXPECT_EQ(ZRIconGlyphs::lookup(ZRIcons::bleed)->iconData(),
            (toolkit::IconData{0xF110, QStringLiteral("RERididizoroZavor")}));
  // Only the family is compared for the Material glyph; the code point is left open here.
  EXPECT_EQ(ZRIconGlyphs::lookup(ZRIcons::abc)->iconData().fontFamily,
            QStringLiteral("Material Icons Outlined"));
}

TEST(IconSetTest, OwnFontGlyphsRunFromF101InPublishedOrder) {
  const auto glyphs = RERididizoroZavorData::glyphs();
  // Must stop on a difference, because the loop below uses one index for both lists and would run
  // past the end of a shorter published list.
  ASSERT_EQ(glyphs.size(), kPublishedZavorOrder.size());
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_EQ(glyphs[i].name, kPublishedZavorOrder[i]);
    // The code points have no gaps, so a glyph inserted in the middle moves all later ones up by
    // one. New glyphs leave the existing code points alone only when added at the end.
    EXPECT_EQ(glyphs[i].codePoint, char32_t(0xF101 + i)) << glyphs[i].name;
    EXPECT_EQ(glyphs[i].iconData().fontFamily, ZRIconFonts::rerididizoroZavorFamily());
  }
}

TEST(IconSetTest, EachOwnGlyphIsShownByTheValueOfItsName) {
  for (ZRIcons icon : ZRIconsInfo::all()) {
    const ZRIconGlyphs::Row* row = ZRIconGlyphs::lookup(icon);
    // Skips values without a glyph row and those drawn from the Material font; the rest of the
    // loop holds only for our own font.
    if (row == nullptr || row->font != ZRIconGlyphs::Font::rerididizoroZavor) continue;
    // In our font a glyph carries the same name as the value that shows it, so renaming one means
    // renaming the other.
    EXPECT_EQ(row->glyphName, ZRIconsInfo::name(icon));
    EXPECT_EQ(ZRLucideIcons::lookup(icon), nullptr)
        << label(icon) << ": a drawing would hide our glyph";
    const auto glyphs = RERididizoroZavorData::glyphs();
    // Searches the font's own list by name through the member projection. The row and the list
    // each store the code point, and this catches the two drifting apart.
    const auto named = std::ranges::find(glyphs, row->glyphName, &RERididizoroZavorData::name);
    ASSERT_NE(named, glyphs.end()) << label(icon);
    EXPECT_EQ(named->codePoint, row->codePoint) << label(icon);
  }
  // The loop above goes from values to glyphs and would not notice a glyph that no value uses.
  // Counting the rows closes that gap: with one row per value, a glyph left out makes the count
  // fall short of the font's total.
  std::size_t ownRows = 0;
  for (const ZRIconGlyphs::Row& row : ZRIconGlyphs::table()) {
    ownRows += row.font == ZRIconGlyphs::Font::rerididizoroZavor ? 1 : 0;
  }
  EXPECT_EQ(ownRows, RERididizoroZavorData::glyphs().size()) << "every glyph of our font is used";
}

}  // namespace
