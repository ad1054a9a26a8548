/*
 * Blends two optional input borders through one member table, which switches the kind at the
 * midpoint and moves side, radii and gap padding gradually.
 */
#include "toolkit/painting/input_border.h"

#include "toolkit/painting/lerp.h"
#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

constexpr auto kInputBorderMembers =
    membersOf(member(&InputBorder::kind, discrete), member(&InputBorder::borderSide),
              member(&InputBorder::borderRadius), member(&InputBorder::gapPadding));

}  // namespace

std::optional<InputBorder> InputBorder::lerp(const std::optional<InputBorder>& a,
                                             const std::optional<InputBorder>& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  // A missing end has no members to blend, so the whole border switches.
  if (!a || !b) return lerpDiscrete(a, b, t);
  return lerpMembers(*a, *b, t, kInputBorderMembers);
}

}  // namespace toolkit
