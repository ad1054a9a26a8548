/*
 * Merges, blends and prints text styles. One member table drives both merge and lerp, so a
 * property listed there takes part in both. The optional overloads settle absent ends first and
 * hand two present styles to the plain ones; a single present style fades by its colours instead.
 */
#include "toolkit/painting/text_style.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "toolkit/painting/lerp.h"
#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

// A lambda around lerpFontWeight, because member() refuses plain function pointers.
constexpr auto lerpWeight = [](const std::optional<FontWeight>& a,
                               const std::optional<FontWeight>& b,
                               double t) -> std::optional<FontWeight> {
  if (!a && !b) return std::nullopt;
  return lerpFontWeight(a.value_or(*b), b.value_or(*a), t);
};

// One end absent: colours fade, everything else switches at the midpoint.
TextStyle fadeAgainstAbsent(const TextStyle& present, double presence) {
  TextStyle result = presence >= 0.5 ? present : TextStyle{};
  // Kept on both sides of the midpoint, so that a replacing style does not turn into an inheriting
  // one halfway through the fade.
  result.inherit = present.inherit;
  result.color = Color::lerp(std::nullopt, present.color, presence);
  result.backgroundColor = Color::lerp(std::nullopt, present.backgroundColor, presence);
  result.decorationColor = Color::lerp(std::nullopt, present.decorationColor, presence);
  return result;
}

using TS = TextStyle;
constexpr auto kTextStyleMembers = membersOf(
    member(&TS::inherit, discrete), member(&TS::color), member(&TS::backgroundColor),
    member(&TS::fontFamily, discrete), member(&TS::fontSize, filled),
    member(&TS::fontWeight, lerpWeight), member(&TS::fontStyle, discrete),
    member(&TS::letterSpacing, filled), member(&TS::wordSpacing, filled),
    member(&TS::height, filled), member(&TS::decoration, discrete), member(&TS::decorationColor));

}  // namespace

TextStyle TextStyle::merge(const TextStyle& other) const {
  if (!other.inherit) return other;
  // `inherit` is not optional, so the result keeps this style's own flag.
  return mergeMembers(*this, other, kTextStyleMembers);
}

TextStyle TextStyle::merge(const std::optional<TextStyle>& other) const {
  return other ? merge(*other) : *this;
}

FontWeight lerpFontWeight(FontWeight a, FontWeight b, double t) {
  // Works in steps of one weight: 400 to 700 at t = 0.25 gives 4.75, which rounds to 5 and so to
  // w500. The clamp keeps a t outside 0 to 1 within the nine weights: 700 to 900 at t = 1.5 gives
  // 10, held at 9.
  const double index = lerpDouble(static_cast<int>(a) / 100.0, static_cast<int>(b) / 100.0, t);
  return static_cast<FontWeight>(std::clamp(static_cast<int>(std::lround(index)), 1, 9) * 100);
}

TextStyle TextStyle::lerp(const TextStyle& a, const TextStyle& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kTextStyleMembers);
}

std::optional<TextStyle> TextStyle::lerp(const std::optional<TextStyle>& a,
                                         const std::optional<TextStyle>& b, double t) {
  if (a && b) return lerp(*a, *b, t);
  // The ends are returned as they are: fading out to t = 1 would otherwise give a present, empty
  // style instead of an absent one.
  if (t == 0) return a;
  if (t == 1) return b;
  if (b) return fadeAgainstAbsent(*b, t);
  // Presence runs backwards here: at t = 0.75 a style that is going away has presence 0.25.
  if (a) return fadeAgainstAbsent(*a, 1.0 - t);
  return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, const TextStyle& style) {
  os << "TextStyle(";
  if (!style.inherit) os << "inherit: false, ";
  if (style.color) os << "color: " << *style.color << ", ";
  if (style.fontFamily) os << "family: " << style.fontFamily->toStdString() << ", ";
  if (style.fontSize) os << "size: " << *style.fontSize << ", ";
  if (style.fontWeight) os << "weight: " << static_cast<int>(*style.fontWeight) << ", ";
  if (style.letterSpacing) os << "letterSpacing: " << *style.letterSpacing << ", ";
  if (style.height) os << "height: " << *style.height << ", ";
  // Printed as its combined bits: underline with lineThrough gives 3.
  if (style.decoration) os << "decoration: " << static_cast<unsigned>(*style.decoration) << ", ";
  if (style.decorationColor) os << "decorationColor: " << *style.decorationColor << ", ";
  return os << ')';
}

}  // namespace toolkit
