#pragma once

#include <span>
#include <string_view>

#include "app/widgets/icons/zr_icons.h"

// One drawing of the vector table: a Lucide icon's name in lower case with
// hyphens ("cloud-upload") and its complete SVG markup. Every markup text has
// the same form: "<svg" on its own line; the attributes one per line, indented
// two spaces, in the order namespace, width "24", height "24", viewBox
// "0 0 24 24", fill "none", stroke "#000000", stroke-width "2", stroke-linecap
// and stroke-linejoin "round"; ">" on its own line; the shape elements one per
// line, indented two spaces, self-closing; "</svg>" and a final line break. The
// root's stroke-width is the only one in the text. Both views point into static
// data.
struct ZRLucideIconsSvg {
  std::string_view name;
  std::string_view svg;
};

// The vector table: the ZRIcons values drawn from a Lucide drawing. It is
// generated at build time from the lucide-static package (see
// scripts/gen_icon_tables.py and assets/icons/lucide_icons.txt). Pure, static
// data; any thread.
namespace ZRLucideIcons {

struct Row {
  ZRIcons icon;
  ZRLucideIconsSvg svg;
};

// Every row, in the enumeration order of the values.
std::span<const Row> table();

// The drawing of `icon`, or null when it is not drawn from the vector table.
const ZRLucideIconsSvg* lookup(ZRIcons icon);

}  // namespace ZRLucideIcons
