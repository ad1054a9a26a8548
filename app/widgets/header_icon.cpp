/*
 * Draws the badge as two nested round containers with the icon in the middle. build() reduces the
 * title to its prefix(), derives the circle's colour from that, and then picks black or white for
 * the icon by contrast, so the rest of the title has no effect on the colours.
 */
#include "app/widgets/header_icon.h"

#include "app/theming/color_extension.h"
#include "app/widgets/icons/zr_icon.h"
#include "toolkit/material/container.h"

QString HeaderIcon::prefix(const QString& text) {
  // The separator is tried before the single space: "My App - Home" gives "My App", but "My App
  // Home" gives "My". A text that starts with either one gives an empty prefix.
  const QString separator = QStringLiteral(" - ");
  const qsizetype at = text.indexOf(separator);
  if (at >= 0) return text.left(at);
  const qsizetype space = text.indexOf(QLatin1Char(' '));
  return space < 0 ? text : text.left(space);
}

toolkit::WidgetRef HeaderIcon::build(toolkit::BuildContext&) const {
  const toolkit::Color badge = ColorExtension::fromText(prefix(text));
  const toolkit::Color iconColor = ColorExtension::mostContrastingBlackOrWhite(badge);
  toolkit::BoxDecoration circle{.color = badge, .shape = toolkit::BoxShape::circle};
  toolkit::BoxDecoration ring{.color = toolkit::Colors::white, .shape = toolkit::BoxShape::circle};
  auto icon = std::make_shared<ZRIcon>(ZRIcons::application,
                                       ZRIconOptions{.color = iconColor, .size = kIconSize});
  // Each padding adds to both sides: 24 + 2 × 20/3 makes the circle 37 1/3 across, and the ring's
  // 2 × 2 brings it to 41 1/3.
  auto inner = std::make_shared<toolkit::Container>(
      toolkit::ContainerOptions{.padding = toolkit::EdgeInsets::all(kCirclePadding),
                                .decoration = circle},
      icon);
  return std::make_shared<toolkit::Container>(
      toolkit::ContainerOptions{.padding = toolkit::EdgeInsets::all(kRingWidth),
                                .decoration = ring},
      inner);
}
