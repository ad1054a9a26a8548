/*
 * Blends theme data for three kinds of control through compile-time tables of member pointers.
 * Each lerp returns an endpoint directly at t = 0 or t = 1 and otherwise hands both values and its
 * table to lerpMembers.
 */
#include "toolkit/material/control_themes.h"

#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

using Fab = FloatingActionButtonThemeData;
constexpr auto kFabMembers = membersOf(member(&Fab::backgroundColor), member(&Fab::foregroundColor),
                                       member(&Fab::elevation), member(&Fab::shape));

using TabBar = TabBarThemeData;
// A field added to the struct needs an entry in its table as well, because lerpMembers learns of
// fields only from there.
constexpr auto kTabBarMembers =
    membersOf(member(&TabBar::labelColor), member(&TabBar::unselectedLabelColor),
              member(&TabBar::indicatorColor), member(&TabBar::dividerColor),
              member(&TabBar::labelStyle), member(&TabBar::unselectedLabelStyle));

using ListTile = ListTileThemeData;
// dense is a yes or no with no value in between, so it is marked discrete.
constexpr auto kListTileMembers = membersOf(
    member(&ListTile::tileColor), member(&ListTile::selectedTileColor),
    member(&ListTile::selectedColor), member(&ListTile::iconColor), member(&ListTile::textColor),
    member(&ListTile::contentPadding), member(&ListTile::dense, discrete));

}  // namespace

FloatingActionButtonThemeData FloatingActionButtonThemeData::lerp(
    const FloatingActionButtonThemeData& a, const FloatingActionButtonThemeData& b, double t) {
  // The whole-value copy keeps the endpoint equal to its source, absent parts included. Values of
  // t outside 0 to 1 are not clamped here.
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kFabMembers);
}

TabBarThemeData TabBarThemeData::lerp(const TabBarThemeData& a, const TabBarThemeData& b,
                                      double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kTabBarMembers);
}

ListTileThemeData ListTileThemeData::lerp(const ListTileThemeData& a, const ListTileThemeData& b,
                                          double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kListTileMembers);
}

}  // namespace toolkit
