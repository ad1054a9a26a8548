#!/usr/bin/python3
"""Builds our icon font "RERididizoroZavor" (TrueType) from the drawings below.

Every glyph is line art on the 24-unit grid that the other icons use: lines of
one weight (LINE units) with round ends and joins, and a few filled blocks,
described by their centre lines in grid units, y pointing down. Each drawing is
a list of such shapes; the shapes are turned into outlines and merged into one
clean outline per glyph (pyclipper), so overlapping shapes leave no seams.
Shapes added with `erase` cut a gap into what is drawn before them.

The glyphs and their order come from assets/icons/zavor_glyphs.txt: the first
name gets U+F101, each next one the following code point. The script refuses
(exit status 1) when a listed name has no drawing or a drawing is not listed.
The em square is the 24-unit grid (ascent 24 units, descent 0), so a glyph
drawn at pixel size N fills an N x N square. Same inputs, same bytes.

Needs Debian's python3-fonttools and python3-pyclipper; run with /usr/bin/python3.

Usage: build_icon_font.py [--glyphs assets/icons/zavor_glyphs.txt] --output FILE.ttf
"""

import argparse
import math
import os
import sys

import pyclipper
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
FAMILY = "RERididizoroZavor"
FIRST_CODE_POINT = 0xF101
GRID = 24
UNITS_PER_GRID = 50  # font units per grid unit: the em is 1200 units
LINE = 1.6  # the one line weight, in grid units: that of the vector icons shown beside ours
CLIPPER_SCALE = 16  # clipper works in integers: 1/16 font unit
ARC_TOLERANCE = 0.25 * CLIPPER_SCALE  # round ends and joins stay within 1/4 font unit of a true arc
# A fixed date (2024-01-01) keeps the file the same from build to build.
FIXED_TIMESTAMP = 3786825600

# ---------------------------------------------------------------- shapes
#
# A drawing is a list of (ink, paths) pairs: outline polygons in clipper units,
# y up; ink False marks a region to erase from what came before.


def to_clipper(point):
    x, y = point
    return (round(x * UNITS_PER_GRID * CLIPPER_SCALE), round((GRID - y) * UNITS_PER_GRID * CLIPPER_SCALE))


def offset(points, join, end, width=LINE):
    stroker = pyclipper.PyclipperOffset(2.0, ARC_TOLERANCE)
    stroker.AddPath([to_clipper(p) for p in points], join, end)
    return stroker.Execute(width / 2 * UNITS_PER_GRID * CLIPPER_SCALE)


def line(*points):
    """An open line through the points, round ends and joins."""
    return [(True, offset(points, pyclipper.JT_ROUND, pyclipper.ET_OPENROUND))]


def loop(*points):
    """A closed line through the points, round joins."""
    return [(True, offset(points, pyclipper.JT_ROUND, pyclipper.ET_CLOSEDLINE))]


def box(x0, y0, x1, y1):
    """A rectangle drawn as a line."""
    return loop((x0, y0), (x1, y0), (x1, y1), (x0, y1))


def block(x0, y0, x1, y1):
    """A filled rectangle, as far out as box() of the same centre lines reaches."""
    return [(True, offset([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], pyclipper.JT_ROUND,
                          pyclipper.ET_CLOSEDPOLYGON))]


def circle_points(cx, cy, r, start=0.0, end=360.0, steps=None):
    steps = steps or max(8, int(abs(end - start) / 4))
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def dot(cx, cy, r):
    """A filled disc of radius r."""
    return [(True, [[to_clipper(p) for p in circle_points(cx, cy, r)[:-1]]])]


def arc(cx, cy, r, start, end):
    """An arc from angle `start` to `end` (degrees, clockwise on screen from east)."""
    return line(*circle_points(cx, cy, r, start, end))


def head(tip, towards, size=3.5):
    """An open arrowhead at `tip`, pointing away from the point `towards`."""
    dx, dy = tip[0] - towards[0], tip[1] - towards[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    back = (tip[0] - ux * size, tip[1] - uy * size)
    return line((back[0] - uy * size, back[1] + ux * size), tip, (back[0] + uy * size, back[1] - ux * size))


def arrow(*points, both=False):
    """A line with an arrowhead at its last point (and its first one when `both`)."""
    shapes = line(*points) + head(points[-1], points[-2])
    if both:
        shapes += head(points[0], points[1])
    return shapes


def dashed_loop(*points, dash=2.0, period=4.0):
    """A closed dashed line: butt-ended dashes, one centred on every corner."""
    shapes = []
    corners = list(points)
    n = len(corners)
    for i in range(n):
        a, b = corners[i], corners[(i + 1) % n]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        count = max(1, round(length / period))
        step = length / count
        ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
        at = lambda t: (a[0] + ux * t, a[1] + uy * t)
        # The corner dash: half on this side, half on the one before.
        before = corners[i - 1]
        blen = math.hypot(a[0] - before[0], a[1] - before[1])
        bx, by = (a[0] - before[0]) / blen, (a[1] - before[1]) / blen
        corner = [(a[0] - bx * dash / 2, a[1] - by * dash / 2), a, at(dash / 2)]
        shapes.append((True, offset(corner, pyclipper.JT_ROUND, pyclipper.ET_OPENBUTT)))
        for k in range(1, count):
            shapes.append((True, offset([at(k * step - dash / 2), at(k * step + dash / 2)],
                                        pyclipper.JT_ROUND, pyclipper.ET_OPENBUTT)))
    return shapes


def dashed_box(x0, y0, x1, y1, dash=2.0, period=4.0):
    return dashed_loop((x0, y0), (x1, y0), (x1, y1), (x0, y1), dash=dash, period=period)


def erase(shapes, margin=1.5):
    """The shapes' region widened by `margin`, erased from what is drawn before."""
    result = []
    for _, paths in shapes:
        stroker = pyclipper.PyclipperOffset(2.0, ARC_TOLERANCE)
        stroker.AddPaths(paths, pyclipper.JT_ROUND, pyclipper.ET_CLOSEDPOLYGON)
        result.append((False, stroker.Execute(margin * UNITS_PER_GRID * CLIPPER_SCALE)))
    return result


def struck(*shapes):
    """The shapes struck through from top left to bottom right, with a gap around the stroke."""
    slash = line((3, 3), (21, 21))
    return [s for group in shapes for s in group] + erase(slash, 1.25) + slash


# ---------------------------------------------------------------- the drawings
#
# Shared vocabulary: a sheet or page is box(3, 3, 21, 21); positions inside it
# are left/centre/right 8, 12, 16 and top/centre/bottom the same.

POS = {"Left": 8, "Center": 12, "Right": 16, "Top": 8, "Bottom": 16}
SHEET = box(3, 3, 21, 21)


def anchor_point(x, y):
    return SHEET + dot(x, y, 2.75)


def anchor_axis_h(x):
    """Anchored on the horizontal axis only: a line across the whole height."""
    return SHEET + line((x, 7.5), (x, 16.5))


def anchor_axis_v(y):
    return SHEET + line((7.5, y), (16.5, y))


def imposed(x0, y0, x1, y1):
    """The sheet with the imposed pages as a block (block edges, not centre lines)."""
    return SHEET + block(x0 + 1, y0 + 1, x1 - 1, y1 - 1)


IMPOSE_H = {"Left": (6, 12), "Center": (9, 15), "Right": (12, 18)}
IMPOSE_V = {"Top": (6, 13), "Center": (8.5, 15.5), "Bottom": (11, 18)}


def flowstart(corner_x, corner_y, grid):
    x = 7.5 if corner_x == "Left" else 16.5
    y = 7.5 if corner_y == "Top" else 16.5
    if grid:
        return SHEET + line((12, 4), (12, 20)) + line((4, 12), (20, 12)) + dot(x, y, 2.5)
    tx, ty = (24 - x, 24 - y)
    return SHEET + dot(x, y, 2.5) + arrow((x + (tx - x) * 0.3, y + (ty - y) * 0.3), (tx, ty))


def facing(wide, arrangement):
    """Two pages with their heads (filled edge) meeting as the arrangement says."""
    if arrangement == "SideBySide":
        if wide:
            pages = [(2, 7.5, 11, 16.5, "top"), (13, 7.5, 22, 16.5, "top")]
        else:
            pages = [(2.5, 4, 11, 20, "top"), (13, 4, 21.5, 20, "top")]
    else:
        upper_head = "bottom" if arrangement == "HeadToHead" else "top"
        if wide:
            pages = [(4, 2.5, 20, 11, upper_head), (4, 13, 20, 21.5, "top")]
        else:
            pages = [(7.5, 2, 16.5, 11, upper_head), (7.5, 13, 16.5, 22, "top")]
    shapes = []
    for x0, y0, x1, y1, head_edge in pages:
        shapes += box(x0, y0, x1, y1)
        if head_edge == "top":
            shapes += block(x0, y0, x1, y0 + 1.5)
        else:
            shapes += block(x0, y1 - 1.5, x1, y1)
    return shapes


def distribution(kind, black):
    """Equal blocks at equal spacing: a 2 x 2 set, three columns or three rows."""
    if kind == "":
        cells = [(3, 3, 10, 10), (14, 3, 21, 10), (3, 14, 10, 21), (14, 14, 21, 21)]
    elif kind == "Columns":
        cells = [(3, 3, 5.5, 21), (10.75, 3, 13.25, 21), (18.5, 3, 21, 21)]
    else:
        cells = [(3, 3, 21, 5.5), (3, 10.75, 21, 13.25), (3, 18.5, 21, 21)]
    shapes = []
    for cell in cells:
        shapes += (block if black else box)(*cell)
    return shapes


def location(kind, size):
    """Where the marks go on a page: bars along two sides, or none."""
    light = size == "Light"
    shapes = dashed_box(3, 3, 21, 21) if light else list(SHEET)
    if kind == "None":
        return struck(shapes)
    depth = {"Light": 0, "": 1.5, "Big": 3}[size]
    bars = []
    if kind == "LeftRight":
        bars = [(7, 7, 7 + depth, 17), (17 - depth, 7, 17, 17)]
    else:
        bars = [(7, 7, 17, 7 + depth), (7, 17 - depth, 17, 17)]
    for x0, y0, x1, y1 in bars:
        shapes += line((x0, y0), (x1, y1)) if light else block(x0, y0, x1, y1)
    return shapes


def orientate(direction):
    """The page's head (filled edge) and an arrow pointing to it."""
    edge = {"North": (3, 3, 21, 4.5), "South": (3, 19.5, 21, 21),
            "West": (3, 3, 4.5, 21), "East": (19.5, 3, 21, 21)}[direction]
    start, tip = {"North": ((12, 17), (12, 8.5)), "South": ((12, 7), (12, 15.5)),
                  "West": ((17, 12), (8.5, 12)), "East": ((7, 12), (15.5, 12))}[direction]
    return SHEET + block(*edge) + arrow(start, tip)


def page(x0, y0, x1, y1, fold=4):
    """A sheet of paper with its top right corner folded over."""
    return loop((x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)) + \
        line((x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold))


def interspace(horizontal, vertical):
    """Two edges facing each other, with the space between them measured."""
    shapes = []
    if horizontal:
        shapes += line((3, 6), (3, 18)) + line((21, 6), (21, 18)) + arrow((7, 12), (17, 12), both=True)
    if vertical:
        shapes += line((6, 3), (18, 3)) + line((6, 21), (18, 21)) + arrow((12, 7), (12, 17), both=True)
    return shapes


def rotation(clockwise):
    """A page with a curved arrow over it."""
    shapes = box(8, 11, 16, 21)
    if clockwise:
        shapes += arc(12, 11.5, 7.5, 200, 330) + head(circle_points(12, 11.5, 7.5, 330, 330)[0],
                                                    circle_points(12, 11.5, 7.5, 318, 318)[0])
    else:
        shapes += arc(12, 11.5, 7.5, 340, 210) + head(circle_points(12, 11.5, 7.5, 210, 210)[0],
                                                    circle_points(12, 11.5, 7.5, 222, 222)[0])
    return shapes


def text_lines(x0, x1, *ys):
    return [s for y in ys for s in line((x0, y), (x1, y))]


def drawings():
    d = {}
    for v in ("Top", "Center", "Bottom"):
        for h in ("Left", "Center", "Right"):
            name = "Center" + v if h == "Center" else h + v
            d["anchor" + name] = anchor_point(POS[h], POS[v])
    d["anchorHLeft"] = anchor_axis_h(8)
    d["anchorHCenter"] = anchor_axis_h(12)
    d["anchorHRight"] = anchor_axis_h(16)
    d["anchorVTop"] = anchor_axis_v(8)
    d["anchorVCenter"] = anchor_axis_v(12)
    d["anchorVBottom"] = anchor_axis_v(16)

    # Trim box solid, bleed box dashed, the picture running out to the bleed.
    d["bleed"] = dashed_box(3, 3, 21, 21) + box(7, 7, 17, 17) + block(3, 14, 10, 21)
    marks = []
    for cx, sx in ((7, -1), (17, 1)):
        for cy, sy in ((7, -1), (17, 1)):
            marks += line((cx + sx * 2, cy), (cx + sx * 5, cy)) + line((cx, cy + sy * 2), (cx, cy + sy * 5))
    d["cropmarksOn"] = marks + box(9.5, 9.5, 14.5, 14.5)
    d["cropmarksOff"] = struck(marks)

    for kind in ("", "Columns", "Rows"):
        d["distribution" + kind] = distribution(kind, False)
        d["distributionBlack" + kind] = distribution(kind, True)

    for arrangement in ("HeadToFoot", "HeadToHead", "SideBySide"):
        d["facing" + arrangement] = facing(False, arrangement)
        d["facingWide" + arrangement] = facing(True, arrangement)

    d["flowdirectionHorizontal"] = line((4, 6.5), (20, 6.5), (4, 17.5)) + arrow((4, 17.5), (20, 17.5))
    d["flowdirectionVertical"] = line((6.5, 4), (6.5, 20), (17.5, 4)) + arrow((17.5, 4), (17.5, 20))
    for v in ("Top", "Bottom"):
        for h in ("Left", "Right"):
            d["flowstart" + v + h] = flowstart(h, v, False)
            d["flowstartGrid" + v + h] = flowstart(h, v, True)

    for h, (x0, x1) in IMPOSE_H.items():
        for v, (y0, y1) in IMPOSE_V.items():
            name = "Center" + v if h == "Center" else h + v
            d["imposition" + name] = imposed(x0, y0, x1, y1)
    d["impositionLeft"] = imposed(6, 6, 12, 18)
    d["impositionCenter"] = imposed(9, 6, 15, 18)
    d["impositionRight"] = imposed(12, 6, 18, 18)
    d["impositionTop"] = imposed(6, 6, 18, 12)
    d["impositionBottom"] = imposed(6, 12, 18, 18)

    d["interspace"] = interspace(True, True)
    d["interspaceHorizontal"] = interspace(True, False)
    d["interspaceVertical"] = interspace(False, True)

    for kind in ("LeftRight", "TopBottom", "None"):
        for size in ("", "Big", "Light"):
            if kind == "None" and size == "Big":
                continue
            d["location" + size + kind] = location(kind, size)

    for direction in ("North", "East", "South", "West"):
        d["orientate" + direction] = orientate(direction)

    d["pageboxes"] = box(3, 3, 21, 21) + dashed_box(7, 7, 17, 17) + box(10.5, 10.5, 13.5, 13.5)
    d["pageboxesNo"] = struck(box(3, 3, 21, 21), dashed_box(7, 7, 17, 17))

    d["positionPortrait"] = page(5.5, 3, 18.5, 21)
    d["positionLandscape"] = page(3, 5.5, 21, 18.5)

    d["rotateLeft"] = rotation(False)
    d["rotateRight"] = rotation(True)

    d["typeSingleSided"] = page(5.5, 3, 18.5, 21) + text_lines(9, 15, 11, 14.5, 18)
    back = page(9, 2, 21, 18)
    front = box(3, 7, 15, 22)
    d["typeDoubleSided"] = back + erase(block(3, 7, 15, 22), 1.5) + front + text_lines(6.5, 11.5, 12, 15, 18)
    return d


# ---------------------------------------------------------------- font


def outline(shapes):
    """The merged outline of a drawing, as contours in font units (TrueType orientation)."""
    result = []
    for ink, paths in shapes:
        if not paths:
            continue
        clipper = pyclipper.Pyclipper()
        if result:
            clipper.AddPaths(result, pyclipper.PT_SUBJECT, True)
        clipper.AddPaths(paths, pyclipper.PT_CLIP, True)
        operation = pyclipper.CT_UNION if ink else pyclipper.CT_DIFFERENCE
        if not result and not ink:
            continue
        result = clipper.Execute(operation, pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO)
    contours = []
    for path in result:
        points = [(round(x / CLIPPER_SCALE), round(y / CLIPPER_SCALE)) for x, y in path]
        points = pyclipper.CleanPolygon(points, 0.5)
        if len(points) < 3 or abs(pyclipper.Area(points)) < 4:
            continue
        # Clipper's outer contours run counter-clockwise; TrueType's clockwise.
        contours.append(list(reversed(points)))
    return contours


def glyph_of(contours):
    pen = TTGlyphPen(None)
    for contour in contours:
        pen.moveTo(contour[0])
        for point in contour[1:]:
            pen.lineTo(point)
        pen.closePath()
    return pen.glyph()


def read_names(path):
    with open(path, encoding="utf-8") as f:
        return [line.split("#", 1)[0].strip() for line in f if line.split("#", 1)[0].strip()]


def build(names, output):
    art = drawings()
    missing = [n for n in names if n not in art]
    unlisted = sorted(set(art) - set(names))
    if missing or unlisted or len(set(names)) != len(names):
        for name in missing:
            print(f"build_icon_font: no drawing for {name}", file=sys.stderr)
        for name in unlisted:
            print(f"build_icon_font: {name} is drawn but not listed", file=sys.stderr)
        if len(set(names)) != len(names):
            print("build_icon_font: a name is listed twice", file=sys.stderr)
        sys.exit(1)

    em = GRID * UNITS_PER_GRID
    builder = FontBuilder(em, isTTF=True)
    order = [".notdef"] + names
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap({FIRST_CODE_POINT + i: name for i, name in enumerate(names)})
    glyphs = {".notdef": glyph_of([])}
    for name in names:
        glyphs[name] = glyph_of(outline(art[name]))
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    builder.setupHorizontalMetrics({name: (em, getattr(glyf[name], "xMin", 0)) for name in order})
    builder.setupHorizontalHeader(ascent=em, descent=0)
    builder.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + "-Regular",
        "fullName": FAMILY,
        "psName": FAMILY + "-Regular",
        "version": "Version 1.000",
    })
    builder.setupOS2(sTypoAscender=em, sTypoDescender=0, sTypoLineGap=0, usWinAscent=em, usWinDescent=0,
                     fsType=0, achVendID="ZR  ")
    builder.setupPost()
    builder.font["head"].created = FIXED_TIMESTAMP
    builder.font["head"].modified = FIXED_TIMESTAMP
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    temporary = output + ".part"
    builder.save(temporary)
    os.replace(temporary, output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--glyphs", default=os.path.join(ROOT, "assets", "icons", "zavor_glyphs.txt"))
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    build(read_names(args.glyphs), args.output)


if __name__ == "__main__":
    main()
