#pragma once

#include <span>

#include "toolkit/painting/color.h"
#include "toolkit/painting/text_style.h"

namespace toolkit {

// The fifteen text styles of the Material 3 type scale: display, headline,
// title, body and label, each large, medium and small. Controls pick a style
// by role (a dialog title is headlineSmall, a button label labelLarge) and
// merge their own colour over it. Plain value.
struct TextTheme {
  TextStyle displayLarge;
  TextStyle displayMedium;
  TextStyle displaySmall;
  TextStyle headlineLarge;
  TextStyle headlineMedium;
  TextStyle headlineSmall;
  TextStyle titleLarge;
  TextStyle titleMedium;
  TextStyle titleSmall;
  TextStyle bodyLarge;
  TextStyle bodyMedium;
  TextStyle bodySmall;
  TextStyle labelLarge;
  TextStyle labelMedium;
  TextStyle labelSmall;

  // The Material 3 baseline type scale (sizes, weights, letter spacing, line
  // heights; the platform's interface font) with every style in `color`.
  static TextTheme material3(Color color);

  // Style by style, TextStyle::merge.
  TextTheme merge(const TextTheme& other) const;
  // Every style with its colour replaced.
  TextTheme withColor(Color color) const;

  // Style by style, TextStyle::lerp.
  static TextTheme lerp(const TextTheme& a, const TextTheme& b, double t);

  // Every style, for code that treats them alike.
  static std::span<TextStyle TextTheme::*const> styles();

  friend bool operator==(const TextTheme&, const TextTheme&) = default;
};

}  // namespace toolkit
