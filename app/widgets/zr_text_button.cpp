/*
 * Builds a tappable label whose colour is chosen by measured contrast, not taken straight from the
 * theme. build() hands the scheme to readableAccent, which compares candidates with the surface
 * through contrast() and luminance(). The chosen colour serves both the label and the focus tint.
 */
#include "app/widgets/zr_text_button.h"

#include <algorithm>
#include <cmath>

#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"

namespace {

// Expects channels from 0 to 1 and makes each linear before weighting, so 0.5 counts as about
// 0.214. The weights add up to 1, which puts white at 1 and black at 0.
double luminance(const toolkit::Color& color) {
  const auto linear = [](float channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.r()) + 0.7152 * linear(color.g()) + 0.0722 * linear(color.b());
}

double contrast(const toolkit::Color& a, const toolkit::Color& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // Larger over smaller makes the argument order irrelevant, and the 0.05 keeps black from
  // dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The scheme's accent when it reads well on the surface (4.5 : 1, as for any
// text), else the next that does.
toolkit::Color readableAccent(const toolkit::ColorScheme& colors) {
  for (const toolkit::Color& candidate : {colors.primary, colors.tertiary, colors.inversePrimary}) {
    if (contrast(candidate, colors.surface) >= 4.5) return candidate;
  }
  // Last resort, returned without its contrast being measured.
  return colors.onSurface;
}

}  // namespace

toolkit::WidgetRef ZRTextButton::build(toolkit::BuildContext& context) const {
  const toolkit::Color primary = readableAccent(toolkit::Theme::of(context).colorScheme);
  return std::make_shared<toolkit::InkWell>(
      toolkit::InkWellOptions{.onTap = onPressed,
                              .borderRadius = toolkit::BorderRadius::circular(6),
                              .focusColor = primary.withOpacity(0.16),
                              .autofocus = autofocus},
      std::make_shared<toolkit::Padding>(
          toolkit::EdgeInsets::symmetric(6, 10),
          std::make_shared<toolkit::Text>(
              label, toolkit::TextOptions{
                         .style = toolkit::TextStyle{.color = primary,
                                                     .fontWeight = toolkit::FontWeight::w600}})));
}
