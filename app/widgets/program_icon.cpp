/*
 * Composes an SVG text from the badge measures of HeaderIcon and the shapes of the application
 * drawing. The title's prefix determines the badge colour, and that colour in turn determines
 * whether the glyph is black or white.
 */
#include "app/widgets/program_icon.h"

#include "app/theming/color_extension.h"
#include "app/widgets/header_icon.h"
#include "app/widgets/icons/zr_lucide_icons_svg.h"

namespace ProgramIcon {
namespace {

QString hex(toolkit::Color color) {
  // The mask drops the alpha byte and the padding keeps leading zeros: 0xFF0A0B0C gives "#0a0b0c".
  return QStringLiteral("#%1").arg(color.toARGB32() & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

// The shapes of the glyph's drawing: everything between the root's ">" and "</svg>".
QString glyphShapes() {
  const ZRLucideIconsSvg* drawing = ZRLucideIcons::lookup(ZRIcons::application);
  const QString svg =
      QString::fromUtf8(drawing->svg.data(), static_cast<qsizetype>(drawing->svg.size()));
  // The marker is three characters long, so adding 3 starts the cut at the first shape's
  // indentation. This relies on the table's fixed markup form, with the root's ">" alone on its
  // line.
  const qsizetype open = svg.indexOf(QStringLiteral("\n>\n")) + 3;
  return svg.mid(open, svg.lastIndexOf(QStringLiteral("</svg>")) - open);
}

}  // namespace

QString svg(const QString& title) {
  const toolkit::Color badge = ColorExtension::fromText(HeaderIcon::prefix(title));
  const toolkit::Color glyph = ColorExtension::mostContrastingBlackOrWhite(badge);
  // The badge's own measures: ring, padding, glyph, padding, ring.
  const double ring = HeaderIcon::kRingWidth;
  const double inset = ring + HeaderIcon::kCirclePadding;
  const double size = 2 * inset + HeaderIcon::kIconSize;
  const double half = size / 2;
  // Each arg call fills the lowest-numbered marker left, so the calls must keep the order %1 to
  // %8. The group repeats the stroke attributes because glyphShapes cuts off the root that carried
  // them.
  return QStringLiteral(
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" "
             "viewBox=\"0 0 %1 %1\">\n"
             "  <circle cx=\"%2\" cy=\"%2\" r=\"%2\" fill=\"#ffffff\"/>\n"
             "  <circle cx=\"%2\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n"
             "  <g transform=\"translate(%5 %5) scale(%6)\" fill=\"none\" stroke=\"%7\" "
             "stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
             "%8  </g>\n"
             "</svg>\n")
      .arg(size)
      .arg(half)
      .arg(half - ring)
      .arg(hex(badge))
      .arg(inset)
      .arg(HeaderIcon::kIconSize / 24)  // Lucide draws on a 24-unit grid
      .arg(hex(glyph))
      .arg(glyphShapes());
}

}  // namespace ProgramIcon
