/*
 * Blends two themes of the same surface with the help of a constant table that lists the theme's
 * members. Each lerp returns one of its arguments at the exact ends and otherwise passes both,
 * with the table, to lerpMembers. The tables are what tells it which members to blend, so a field
 * added to a struct needs an entry here as well.
 */
#include "toolkit/material/surface_themes.h"

#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

using Drawer = DrawerThemeData;
// Width is the one entry in these tables that carries the extra filled argument; keep it when
// editing the list.
constexpr auto kDrawerMembers =
    membersOf(member(&Drawer::backgroundColor), member(&Drawer::scrimColor),
              member(&Drawer::elevation), member(&Drawer::width, filled), member(&Drawer::shape));

using Dialog = DialogThemeData;
constexpr auto kDialogMembers = membersOf(
    member(&Dialog::backgroundColor), member(&Dialog::surfaceTintColor), member(&Dialog::elevation),
    member(&Dialog::shape), member(&Dialog::titleTextStyle), member(&Dialog::contentTextStyle));

using DatePicker = DatePickerThemeData;
// The last two entries are per-state properties, not plain colours, but are listed in the same
// way.
constexpr auto kDatePickerMembers = membersOf(
    member(&DatePicker::backgroundColor), member(&DatePicker::surfaceTintColor),
    member(&DatePicker::elevation), member(&DatePicker::shape),
    member(&DatePicker::headerBackgroundColor), member(&DatePicker::headerForegroundColor),
    member(&DatePicker::todayForegroundColor), member(&DatePicker::todayBackgroundColor));

using PopupMenu = PopupMenuThemeData;
// The fill is called color here, not backgroundColor as in the tables above.
constexpr auto kPopupMenuMembers = membersOf(
    member(&PopupMenu::color), member(&PopupMenu::surfaceTintColor), member(&PopupMenu::elevation),
    member(&PopupMenu::shape), member(&PopupMenu::textStyle));

using SnackBar = SnackBarThemeData;
constexpr auto kSnackBarMembers = membersOf(
    member(&SnackBar::backgroundColor), member(&SnackBar::actionTextColor),
    member(&SnackBar::contentTextStyle), member(&SnackBar::elevation), member(&SnackBar::shape));

using Tooltip = TooltipThemeData;
// There is no colour entry: the fill is part of the decoration and blends with it.
constexpr auto kTooltipMembers = membersOf(member(&Tooltip::decoration), member(&Tooltip::padding),
                                           member(&Tooltip::margin), member(&Tooltip::textStyle));

}  // namespace

DrawerThemeData DrawerThemeData::lerp(const DrawerThemeData& a, const DrawerThemeData& b,
                                      double t) {
  // At the exact ends the argument is returned whole, absent parts included, so the result has
  // just the parts that theme has.
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kDrawerMembers);
}

DialogThemeData DialogThemeData::lerp(const DialogThemeData& a, const DialogThemeData& b,
                                      double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kDialogMembers);
}

DatePickerThemeData DatePickerThemeData::lerp(const DatePickerThemeData& a,
                                              const DatePickerThemeData& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kDatePickerMembers);
}

PopupMenuThemeData PopupMenuThemeData::lerp(const PopupMenuThemeData& a,
                                            const PopupMenuThemeData& b, double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kPopupMenuMembers);
}

SnackBarThemeData SnackBarThemeData::lerp(const SnackBarThemeData& a, const SnackBarThemeData& b,
                                          double t) {
  // Only the exact values 0 and 1 stop here. A t of 1.05, as from a curve that overshoots, goes on
  // to lerpMembers unclamped.
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kSnackBarMembers);
}

TooltipThemeData TooltipThemeData::lerp(const TooltipThemeData& a, const TooltipThemeData& b,
                                        double t) {
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kTooltipMembers);
}

}  // namespace toolkit
