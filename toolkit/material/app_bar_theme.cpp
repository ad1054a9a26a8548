/*
 * Blends two app-bar themes member by member from one table, returning an end unchanged when t is
 * exactly 0 or 1.
 */
#include "toolkit/material/app_bar_theme.h"

#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

using Bar = AppBarTheme;
// A height set on one side only grows from, or shrinks to, the default height.
constexpr auto lerpToolbarHeight = [](const std::optional<double>& a,
                                      const std::optional<double>& b, double t) {
  // From absent to 80 at t = 0.5 this gives 68, halfway between 56 and 80.
  return lerpOr(a, b, AppBarTheme::kDefaultToolbarHeight, t);
};
// lerp passes only this table on, so a new field needs an entry here to be blended.
constexpr auto kAppBarMembers =
    membersOf(member(&Bar::backgroundColor), member(&Bar::foregroundColor), member(&Bar::elevation),
              member(&Bar::shadowColor), member(&Bar::surfaceTintColor),
              member(&Bar::toolbarHeight, lerpToolbarHeight), member(&Bar::iconTheme),
              member(&Bar::actionsIconTheme), member(&Bar::titleTextStyle),
              member(&Bar::centerTitle, discrete));

}  // namespace

AppBarTheme AppBarTheme::lerp(const AppBarTheme& a, const AppBarTheme& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kAppBarMembers);
}

}  // namespace toolkit
