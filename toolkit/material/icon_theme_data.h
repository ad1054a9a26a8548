#pragma once

#include <optional>

#include "toolkit/painting/color.h"

namespace toolkit {

// How icons are drawn. Absent parts come from the surrounding icon style, or
// from the toolkit's (24 logical pixels, the scheme's on-surface colour).
// Immutable value.
struct IconThemeData {
  std::optional<Color> color;
  std::optional<double> size;
  // 0..1, multiplied into the colour's alpha.
  std::optional<double> opacity;

  // This style with every part that `other` sets taken from `other`.
  IconThemeData merge(const IconThemeData& other) const;
  // This style with its colour replaced.
  IconThemeData withColor(Color newColor) const {
    IconThemeData result = *this;
    result.color = newColor;
    return result;
  }

  static IconThemeData lerp(const IconThemeData& a, const IconThemeData& b, double t);
  // An absent end counts as an empty style.
  static std::optional<IconThemeData> lerp(const std::optional<IconThemeData>& a,
                                           const std::optional<IconThemeData>& b, double t);

  friend bool operator==(const IconThemeData&, const IconThemeData&) = default;
};

}  // namespace toolkit
