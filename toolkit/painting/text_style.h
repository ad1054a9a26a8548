#pragma once

#include <QString>
#include <iosfwd>
#include <optional>

#include "toolkit/painting/color.h"

namespace toolkit {

// Thickness of glyphs, 100 (thin) to 900 (black); 400 is regular.
enum class FontWeight {
  w100 = 100,
  w200 = 200,
  w300 = 300,
  w400 = 400,
  w500 = 500,
  w600 = 600,
  w700 = 700,
  w800 = 800,
  w900 = 900
};
inline constexpr FontWeight kFontWeightNormal = FontWeight::w400;
inline constexpr FontWeight kFontWeightBold = FontWeight::w700;

enum class FontStyle { normal, italic };

// Lines drawn with the text; combine them with |.
enum class TextDecoration : unsigned { none = 0, underline = 1, lineThrough = 2 };
constexpr TextDecoration operator|(TextDecoration a, TextDecoration b) {
  return static_cast<TextDecoration>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// Whether `decoration` draws every line of `lines`.
constexpr bool contains(TextDecoration decoration, TextDecoration lines) {
  return (static_cast<unsigned>(decoration) & static_cast<unsigned>(lines)) ==
         static_cast<unsigned>(lines);
}

// How text is drawn. Every property is optional: an absent one is taken from
// the surrounding style when this style is merged over it. Immutable value.
struct TextStyle {
  // False: this style replaces the surrounding one entirely when merged.
  bool inherit = true;
  std::optional<Color> color;
  std::optional<Color> backgroundColor;
  // Absent: the platform's interface font.
  std::optional<QString> fontFamily;
  // Logical pixels.
  std::optional<double> fontSize;
  std::optional<FontWeight> fontWeight;
  std::optional<FontStyle> fontStyle;
  // Extra space between letters and between words, logical pixels.
  std::optional<double> letterSpacing;
  std::optional<double> wordSpacing;
  // Line height as a multiple of the font size.
  std::optional<double> height;
  // TextDecoration::none takes away a surrounding style's lines.
  std::optional<TextDecoration> decoration;
  // Absent: the lines take the text's colour.
  std::optional<Color> decorationColor;

  // This style with every property that `other` sets taken from `other`.
  // When `other` does not inherit, the result is `other` itself; an absent
  // `other` gives this style.
  TextStyle merge(const TextStyle& other) const;
  TextStyle merge(const std::optional<TextStyle>& other) const;

  // Colours (the decoration's too) blend as Color::lerp, sizes and spacings
  // as numbers (a side without a value takes the other side's), the weight
  // steps between the nine weights, and everything else (the decoration's
  // lines among it) switches at t = 0.5. With one end absent, its colours
  // fade in or out and the rest switches at t = 0.5.
  static TextStyle lerp(const TextStyle& a, const TextStyle& b, double t);
  static std::optional<TextStyle> lerp(const std::optional<TextStyle>& a,
                                       const std::optional<TextStyle>& b, double t);

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// The weight nearest to the blend of `a` and `b` at t.
FontWeight lerpFontWeight(FontWeight a, FontWeight b, double t);

std::ostream& operator<<(std::ostream& os, const TextStyle& style);

}  // namespace toolkit
