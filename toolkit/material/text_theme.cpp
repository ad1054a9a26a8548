/*
 * Defines the Material 3 type scale and the operations that treat its styles alike. Merging,
 * recolouring and blending all walk one table of member pointers, so none of them names a style
 * and each yields a new theme, leaving its inputs unchanged. The table must therefore list every
 * style once.
 */
#include "toolkit/material/text_theme.h"

#include <iterator>

#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

using TT = TextTheme;

constexpr TextStyle TextTheme::*kStyles[] = {
    &TT::displayLarge,   &TT::displayMedium, &TT::displaySmall, &TT::headlineLarge,
    &TT::headlineMedium, &TT::headlineSmall, &TT::titleLarge,   &TT::titleMedium,
    &TT::titleSmall,     &TT::bodyLarge,     &TT::bodyMedium,   &TT::bodySmall,
    &TT::labelLarge,     &TT::labelMedium,   &TT::labelSmall,
};
// Stops the build when a style is added to the struct but not to the table. It compares counts
// only, so it does not tell a repeated entry from a missing one.
static_assert(std::size(kStyles) == memberCount<TextTheme>(), "a text style is missing");

// Size and line height in logical pixels; the style stores the line height as
// a multiple of the size.
TextStyle scaleStyle(Color color, double size, double lineHeight, FontWeight weight,
                     double letterSpacing) {
  TextStyle style;
  style.color = color;
  style.fontSize = size;
  // For bodyMedium this is 20 / 14, about 1.43. The size must not be 0.
  style.height = lineHeight / size;
  style.fontWeight = weight;
  style.letterSpacing = letterSpacing;
  return style;
}

}  // namespace

// The span views a constant with static storage, so callers may keep it.
std::span<TextStyle TextTheme::*const> TextTheme::styles() {
  return kStyles;
}

// Titles below large and all labels are medium weight; the rest are regular.
TextTheme TextTheme::material3(Color color) {
  constexpr FontWeight regular = FontWeight::w400;
  constexpr FontWeight medium = FontWeight::w500;
  TextTheme theme;
  theme.displayLarge = scaleStyle(color, 57, 64, regular, -0.25);
  theme.displayMedium = scaleStyle(color, 45, 52, regular, 0);
  theme.displaySmall = scaleStyle(color, 36, 44, regular, 0);
  theme.headlineLarge = scaleStyle(color, 32, 40, regular, 0);
  theme.headlineMedium = scaleStyle(color, 28, 36, regular, 0);
  theme.headlineSmall = scaleStyle(color, 24, 32, regular, 0);
  theme.titleLarge = scaleStyle(color, 22, 28, regular, 0);
  theme.titleMedium = scaleStyle(color, 16, 24, medium, 0.15);
  theme.titleSmall = scaleStyle(color, 14, 20, medium, 0.1);
  theme.bodyLarge = scaleStyle(color, 16, 24, regular, 0.5);
  theme.bodyMedium = scaleStyle(color, 14, 20, regular, 0.25);
  theme.bodySmall = scaleStyle(color, 12, 16, regular, 0.4);
  theme.labelLarge = scaleStyle(color, 14, 20, medium, 0.1);
  theme.labelMedium = scaleStyle(color, 12, 16, medium, 0.5);
  theme.labelSmall = scaleStyle(color, 11, 16, medium, 0.5);
  return theme;
}

TextTheme TextTheme::merge(const TextTheme& other) const {
  TextTheme result = *this;
  // The other theme's style is merged over this one's, not the reverse.
  for (TextStyle TextTheme::*style : kStyles) result.*style = (this->*style).merge(other.*style);
  return result;
}

TextTheme TextTheme::withColor(Color color) const {
  TextTheme result = *this;
  // Also replaces colours that were set on single styles; the other parts stay.
  for (TextStyle TextTheme::*style : kStyles) (result.*style).color = color;
  return result;
}

// Each style starts as a default and is overwritten in the loop. The value of t is passed on as
// given, without a clamp.
TextTheme TextTheme::lerp(const TextTheme& a, const TextTheme& b, double t) {
  TextTheme result;
  for (TextStyle TextTheme::*style : kStyles)
    result.*style = TextStyle::lerp(a.*style, b.*style, t);
  return result;
}

}  // namespace toolkit
