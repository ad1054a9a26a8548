#include "toolkit/painting/text_style.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "toolkit/painting/lerp.h"

namespace toolkit {
namespace {

template <class T>
void takeIfSet(std::optional<T>& into, const std::optional<T>& from) {
  if (from) into = from;
}

std::optional<FontWeight> lerpWeight(const std::optional<FontWeight>& a,
                                     const std::optional<FontWeight>& b, double t) {
  if (!a && !b) return std::nullopt;
  return lerpFontWeight(a.value_or(*b), b.value_or(*a), t);
}

// One end absent: colours fade, everything else switches at the midpoint.
TextStyle fadeAgainstAbsent(const TextStyle& present, double presence) {
  TextStyle result = presence >= 0.5 ? present : TextStyle{};
  result.inherit = present.inherit;
  result.color = Color::lerp(std::nullopt, present.color, presence);
  result.backgroundColor = Color::lerp(std::nullopt, present.backgroundColor, presence);
  result.decorationColor = Color::lerp(std::nullopt, present.decorationColor, presence);
  return result;
}

}  // namespace

TextStyle TextStyle::merge(const TextStyle& other) const {
  if (!other.inherit) return other;
  TextStyle result = *this;
  takeIfSet(result.color, other.color);
  takeIfSet(result.backgroundColor, other.backgroundColor);
  takeIfSet(result.fontFamily, other.fontFamily);
  takeIfSet(result.fontSize, other.fontSize);
  takeIfSet(result.fontWeight, other.fontWeight);
  takeIfSet(result.fontStyle, other.fontStyle);
  takeIfSet(result.letterSpacing, other.letterSpacing);
  takeIfSet(result.wordSpacing, other.wordSpacing);
  takeIfSet(result.height, other.height);
  takeIfSet(result.decoration, other.decoration);
  takeIfSet(result.decorationColor, other.decorationColor);
  return result;
}

TextStyle TextStyle::merge(const std::optional<TextStyle>& other) const {
  return other ? merge(*other) : *this;
}

FontWeight lerpFontWeight(FontWeight a, FontWeight b, double t) {
  const double index = lerpDouble(static_cast<int>(a) / 100.0, static_cast<int>(b) / 100.0, t);
  return static_cast<FontWeight>(std::clamp(static_cast<int>(std::lround(index)), 1, 9) * 100);
}

TextStyle TextStyle::lerp(const TextStyle& a, const TextStyle& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  TextStyle result;
  result.inherit = lerpDiscrete(a.inherit, b.inherit, t);
  result.color = Color::lerp(a.color, b.color, t);
  result.backgroundColor = Color::lerp(a.backgroundColor, b.backgroundColor, t);
  result.fontFamily = lerpDiscrete(a.fontFamily, b.fontFamily, t);
  result.fontSize = lerpFilled(a.fontSize, b.fontSize, t);
  result.fontWeight = lerpWeight(a.fontWeight, b.fontWeight, t);
  result.fontStyle = lerpDiscrete(a.fontStyle, b.fontStyle, t);
  result.letterSpacing = lerpFilled(a.letterSpacing, b.letterSpacing, t);
  result.wordSpacing = lerpFilled(a.wordSpacing, b.wordSpacing, t);
  result.height = lerpFilled(a.height, b.height, t);
  result.decoration = lerpDiscrete(a.decoration, b.decoration, t);
  result.decorationColor = Color::lerp(a.decorationColor, b.decorationColor, t);
  return result;
}

std::optional<TextStyle> TextStyle::lerp(const std::optional<TextStyle>& a,
                                         const std::optional<TextStyle>& b, double t) {
  if (a && b) return lerp(*a, *b, t);
  if (t == 0) return a;
  if (t == 1) return b;
  if (b) return fadeAgainstAbsent(*b, t);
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
  if (style.decoration) os << "decoration: " << static_cast<unsigned>(*style.decoration) << ", ";
  if (style.decorationColor) os << "decorationColor: " << *style.decorationColor << ", ";
  return os << ')';
}

}  // namespace toolkit
