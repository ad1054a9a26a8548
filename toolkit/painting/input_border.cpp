#include "toolkit/painting/input_border.h"

#include "toolkit/painting/lerp.h"

namespace toolkit {

std::optional<InputBorder> InputBorder::lerp(const std::optional<InputBorder>& a,
                                             const std::optional<InputBorder>& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  if (!a || !b) return lerpDiscrete(a, b, t);
  InputBorder result = lerpDiscrete(*a, *b, t);
  result.borderSide = BorderSide::lerp(a->borderSide, b->borderSide, t);
  result.borderRadius = BorderRadius::lerp(a->borderRadius, b->borderRadius, t);
  result.gapPadding = lerpDouble(a->gapPadding, b->gapPadding, t);
  return result;
}

}  // namespace toolkit
