#include "toolkit/material/icon_theme_data.h"

#include "toolkit/painting/lerp.h"

namespace toolkit {

IconThemeData IconThemeData::merge(const IconThemeData& other) const {
  IconThemeData result = *this;
  if (other.color) result.color = other.color;
  if (other.size) result.size = other.size;
  if (other.opacity) result.opacity = other.opacity;
  return result;
}

IconThemeData IconThemeData::lerp(const IconThemeData& a, const IconThemeData& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return {Color::lerp(a.color, b.color, t), lerpFilled(a.size, b.size, t),
          lerpFilled(a.opacity, b.opacity, t)};
}

std::optional<IconThemeData> IconThemeData::lerp(const std::optional<IconThemeData>& a,
                                                 const std::optional<IconThemeData>& b, double t) {
  if (!a && !b) return std::nullopt;
  return lerp(a.value_or(IconThemeData{}), b.value_or(IconThemeData{}), t);
}

}  // namespace toolkit
