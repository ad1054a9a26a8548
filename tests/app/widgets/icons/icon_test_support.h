#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/theme.h"
#include "toolkit/testing/render_tester.h"

namespace icontest {

// `child` at the top left of a white window.
inline toolkit::WidgetRef onWhite(toolkit::WidgetRef child) {
  return std::make_shared<toolkit::Container>(
      toolkit::ContainerOptions{.alignment = toolkit::Alignment::topLeft(),
                                .color = toolkit::Colors::white},
      std::move(child));
}

// `child` under a light theme whose icon theme has no colour (or `iconColor`).
inline toolkit::WidgetRef underTheme(std::optional<toolkit::Color> iconColor,
                                     toolkit::WidgetRef child) {
  toolkit::ThemeData theme = toolkit::ThemeData::light();
  theme.iconTheme.color = iconColor;
  return std::make_shared<toolkit::Theme>(std::move(theme), std::move(child));
}

// What was painted over the white ground inside `area`.
struct Ink {
  int pixels = 0;
  // Pixels that are no blend of the expected colour with white.
  int foreign = 0;
};

// Counts the painted pixels of `area` and those whose colour is not `color`
// laid over white at some coverage (source-in keeps coverage, replaces colour).
inline Ink inkOf(const QImage& image, QRect area, QColor color) {
  Ink ink;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel == QColor(Qt::white)) continue;
      ++ink.pixels;
      // Coverage from the channel that moves most between white and the colour.
      const int reds = 255 - color.red(), greens = 255 - color.green(), blues = 255 - color.blue();
      const int widest = std::max({reds, greens, blues});
      const double coverage = widest == reds     ? (255 - pixel.red()) / double(reds)
                              : widest == greens ? (255 - pixel.green()) / double(greens)
                                                 : (255 - pixel.blue()) / double(blues);
      const auto expected = [coverage](int channel) { return 255 - coverage * (255 - channel); };
      if (std::abs(pixel.red() - expected(color.red())) > 3 ||
          std::abs(pixel.green() - expected(color.green())) > 3 ||
          std::abs(pixel.blue() - expected(color.blue())) > 3) {
        ++ink.foreign;
      }
    }
  }
  return ink;
}

}  // namespace icontest
