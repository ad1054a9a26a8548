/*
 * Interpolates input decoration themes field by field through a member table that lists each field
 * of the struct.
 */
#include "toolkit/material/input_decoration_theme.h"

#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

using Deco = InputDecorationTheme;
// Only fields listed here reach lerpMembers, so a field added to the struct needs an entry too.
// The two booleans are marked discrete, having no values in between.
constexpr auto kInputDecorationMembers = membersOf(
    member(&Deco::labelStyle), member(&Deco::floatingLabelStyle), member(&Deco::hintStyle),
    member(&Deco::helperStyle), member(&Deco::errorStyle), member(&Deco::contentPadding),
    member(&Deco::isDense, discrete), member(&Deco::filled, discrete), member(&Deco::fillColor),
    member(&Deco::focusColor), member(&Deco::hoverColor), member(&Deco::border),
    member(&Deco::enabledBorder), member(&Deco::focusedBorder), member(&Deco::errorBorder),
    member(&Deco::disabledBorder));

}  // namespace

InputDecorationTheme InputDecorationTheme::lerp(const InputDecorationTheme& a,
                                                const InputDecorationTheme& b, double t) {
  // The exact ends skip the table and return the input unchanged.
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kInputDecorationMembers);
}

}  // namespace toolkit
