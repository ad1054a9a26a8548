/*
 * Blends two button styles through one table of members, and offers the same blend for a single
 * state-dependent colour to other styles.
 */
#include "toolkit/material/button_style.h"

#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

using BS = ButtonStyle;
// ButtonStyle::lerp blends just what is listed here, so a new field needs its own entry.
constexpr auto kButtonStyleMembers =
    membersOf(member(&BS::backgroundColor), member(&BS::foregroundColor), member(&BS::iconColor),
              member(&BS::overlayColor), member(&BS::shadowColor), member(&BS::surfaceTintColor),
              member(&BS::elevation), member(&BS::textStyle), member(&BS::padding),
              member(&BS::iconSize), member(&BS::shape), member(&BS::side));

}  // namespace

std::optional<StateProperty<Color>> lerpStateColor(const std::optional<StateProperty<Color>>& a,
                                                   const std::optional<StateProperty<Color>>& b,
                                                   double t) {
  return lerpValue(a, b, t);
}

ButtonStyle ButtonStyle::lerp(const ButtonStyle& a, const ButtonStyle& b, double t) {
  // Exact ends return the style itself, so its absent parts stay absent.
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kButtonStyleMembers);
}

}  // namespace toolkit
