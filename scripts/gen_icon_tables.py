#!/usr/bin/python3
"""Writes the icon tables of ZRIcon as C++ fragments (run by the build).

Inputs:
  app/widgets/icons/zr_icons.h        the ZRIcons values (the ZR_ICONS_LIST macro)
  assets/icons/lucide_icons.txt       ZRIcons value -> Lucide drawing name
  assets/icons/material_icons.txt     ZRIcons value -> Material Icons glyph name
  assets/icons/zavor_glyphs.txt       the glyphs of our own font, in code-point order
  node_modules/lucide-static/icons/<name>.svg            the Lucide drawings
  node_modules/material-icons/css/_codepoints.scss       Material glyph name -> code point

Outputs (in --output-dir):
  zr_lucide_icons_table.inc   rows {ZRIcons::x, {"lucide-name", R"svg(markup)svg"}}
  zr_icon_glyph_table.inc     rows {ZRIcons::x, font, "glyph name", code point}
  zr_zavor_glyphs.inc         rows {"name", code point}, U+F101 onwards

Every markup text is rewritten into one fixed form: the root element with our
own attributes, one per line (stroke "#000000" and stroke-width "2" written
once), ">" on its own line, the drawing's shape elements as published, one per
line and self-closing, and "</svg>" with a final line break. The drawing's own
root attributes are dropped.

The script refuses (exit status 1, one message per fault) when a list names an
unknown value or glyph, breaks the order of the values, gives a value twice, or
leaves a value with neither a drawing nor a glyph; and when a drawing has
nested elements, a view box other than 0 0 24 24, or a stroke width of its own.
Same inputs, same bytes.

Usage: gen_icon_tables.py [--root DIR] [--node-modules DIR] --output-dir DIR
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SVG_NS = "http://www.w3.org/2000/svg"
ZAVOR_FIRST_CODE_POINT = 0xF101

# The root element of every markup text, in this order.
ROOT_ATTRIBUTES = [
    ("xmlns", SVG_NS),
    ("width", "24"),
    ("height", "24"),
    ("viewBox", "0 0 24 24"),
    ("fill", "none"),
    ("stroke", "#000000"),
    ("stroke-width", "2"),
    ("stroke-linecap", "round"),
    ("stroke-linejoin", "round"),
]


class Faults:
    def __init__(self):
        self.messages = []

    def add(self, message):
        self.messages.append(message)

    def exit_if_any(self):
        if self.messages:
            for message in self.messages:
                print("gen_icon_tables: " + message, file=sys.stderr)
            sys.exit(1)


def read_icon_values(header_path):
    """The ZRIcons names in enumeration order, and each name's C++ enumerator."""
    with open(header_path, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r"#define ZR_ICONS_LIST\(X\)((?:[^\n]*\\\n)*[^\n]*)", text)
    if not match:
        sys.exit("gen_icon_tables: no ZR_ICONS_LIST in " + header_path)
    enumerators = re.findall(r"X\((\w+)\)", match.group(1))
    names = [e[:-1] if e.endswith("_") else e for e in enumerators]
    return names, dict(zip(names, enumerators))


def read_rows(path, columns):
    """Rows of a list file: blank lines and '#' comments skipped."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split()
            if len(fields) != columns:
                sys.exit(f"gen_icon_tables: {path}:{number}: expected {columns} fields")
            rows.append((number, fields))
    return rows


def check_values(path, rows, order, faults, ordered=True):
    last = -1
    seen = set()
    for number, fields in rows:
        value = fields[0]
        if value not in order:
            faults.add(f"{path}:{number}: {value} is no ZRIcons value")
            continue
        if value in seen:
            faults.add(f"{path}:{number}: {value} is listed twice")
        seen.add(value)
        if ordered and order[value] < last:
            faults.add(f"{path}:{number}: {value} is out of the order of the ZRIcons values")
        last = order[value]


def local_name(tag):
    return tag.rsplit("}", 1)[-1]


def normalised_markup(svg_path, faults):
    """The drawing in the fixed form, or None after a fault."""
    try:
        root = ET.parse(svg_path).getroot()
    except (OSError, ET.ParseError) as error:
        faults.add(f"{svg_path}: {error}")
        return None
    if root.tag != "{%s}svg" % SVG_NS:
        faults.add(f"{svg_path}: the root element is no SVG element")
        return None
    if root.get("viewBox") != "0 0 24 24":
        faults.add(f"{svg_path}: view box {root.get('viewBox')!r}, expected '0 0 24 24'")
    lines = ["<svg"]
    lines += [f"  {name}={quoteattr(value)}" for name, value in ROOT_ATTRIBUTES]
    lines.append(">")
    for shape in root:
        if len(shape):
            faults.add(f"{svg_path}: nested elements in <{local_name(shape.tag)}>")
        if shape.get("stroke-width") is not None:
            faults.add(f"{svg_path}: <{local_name(shape.tag)}> sets a stroke width of its own")
        attributes = "".join(f" {local_name(name)}={quoteattr(value)}" for name, value in shape.attrib.items())
        lines.append(f"  <{local_name(shape.tag)}{attributes} />")
    if len(lines) == len(ROOT_ATTRIBUTES) + 2:
        faults.add(f"{svg_path}: no shape elements")
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def read_material_code_points(path):
    with open(path, encoding="utf-8") as f:
        return {name: int(code, 16) for name, code in re.findall(r'"([^"]+)":\s*([0-9a-fA-F]+)', f.read())}


def write(path, header, rows):
    text = header + "".join(row + "\n" for row in rows)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=ROOT, help="the source tree")
    parser.add_argument("--node-modules", help="where npm installed the icon packages (ROOT/node_modules)")
    parser.add_argument("--output-dir", required=True)
    args = parser.parse_args()
    root = args.root
    node_modules = args.node_modules or os.path.join(root, "node_modules")
    assets = os.path.join(root, "assets", "icons")

    names, enumerators = read_icon_values(os.path.join(root, "app", "widgets", "icons", "zr_icons.h"))
    order = {name: index for index, name in enumerate(names)}
    faults = Faults()

    lucide_path = os.path.join(assets, "lucide_icons.txt")
    material_path = os.path.join(assets, "material_icons.txt")
    zavor_path = os.path.join(assets, "zavor_glyphs.txt")
    lucide = read_rows(lucide_path, 2)
    material = read_rows(material_path, 2)
    zavor = read_rows(zavor_path, 1)
    check_values(lucide_path, lucide, order, faults)
    check_values(material_path, material, order, faults)
    # Our font's order is its code-point order, not the enumeration's.
    check_values(zavor_path, zavor, order, faults, ordered=False)
    faults.exit_if_any()

    zavor_names = {fields[0] for _, fields in zavor}
    for number, (value, _) in material:
        if value in zavor_names:
            faults.add(f"{material_path}:{number}: {value} already has a glyph of our own font")
    covered = {fields[0] for _, fields in lucide + material} | zavor_names
    for name in names:
        if name not in covered:
            faults.add(f"{name} has neither a Lucide drawing nor a glyph")

    lucide_rows = []
    for _, (value, drawing) in lucide:
        markup = normalised_markup(os.path.join(node_modules, "lucide-static", "icons", drawing + ".svg"), faults)
        if markup is not None:
            lucide_rows.append(f'    {{ZRIcons::{enumerators[value]}, {{"{drawing}", R"svg({markup})svg"}}}},')

    code_points = read_material_code_points(os.path.join(node_modules, "material-icons", "css", "_codepoints.scss"))
    glyphs = []
    for number, (value, glyph) in material:
        if glyph not in code_points:
            faults.add(f"{material_path}:{number}: the Material Icons font has no glyph {glyph!r}")
            continue
        glyphs.append((order[value], value, "materialIconsOutlined", glyph, code_points[glyph]))
    zavor_rows = []
    for index, (_, (value,)) in enumerate(zavor):
        code_point = ZAVOR_FIRST_CODE_POINT + index
        glyphs.append((order[value], value, "rerididizoroZavor", value, code_point))
        zavor_rows.append(f'    {{"{value}", 0x{code_point:04X}}},')
    faults.exit_if_any()

    glyph_rows = [
        f'    {{ZRIcons::{enumerators[value]}, ZRIconGlyphs::Font::{font}, "{glyph}", 0x{code_point:04X}}},'
        for _, value, font, glyph, code_point in sorted(glyphs)
    ]
    header = "// Generated by scripts/gen_icon_tables.py from {}; do not edit.\n"
    os.makedirs(args.output_dir, exist_ok=True)
    write(os.path.join(args.output_dir, "zr_lucide_icons_table.inc"),
          header.format("assets/icons/lucide_icons.txt and the lucide-static package"), lucide_rows)
    write(os.path.join(args.output_dir, "zr_icon_glyph_table.inc"),
          header.format("assets/icons/material_icons.txt, assets/icons/zavor_glyphs.txt and the "
                        "material-icons package"), glyph_rows)
    write(os.path.join(args.output_dir, "zr_zavor_glyphs.inc"),
          header.format("assets/icons/zavor_glyphs.txt"), zavor_rows)


if __name__ == "__main__":
    main()
