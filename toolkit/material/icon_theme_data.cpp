/*
 * Merges and interpolates icon styles through one shared member table, so both operations cover
 * the same three fields.
 */
#include "toolkit/material/icon_theme_data.h"

#include "toolkit/painting/style_members.h"

namespace toolkit {
namespace {

using Icon = IconThemeData;
constexpr auto kIconMembers =
    membersOf(member(&Icon::color), member(&Icon::size, filled), member(&Icon::opacity, filled));

}  // namespace

IconThemeData IconThemeData::merge(const IconThemeData& other) const {
  return mergeMembers(*this, other, kIconMembers);
}

IconThemeData IconThemeData::lerp(const IconThemeData& a, const IconThemeData& b, double t) {
  // At exactly 0 or 1 the input comes back as it is, absent parts included, without a pass through
  // the table.
  if (t == 0) return a;
  if (t == 1) return b;
  return lerpMembers(a, b, t, kIconMembers);
}

std::optional<IconThemeData> IconThemeData::lerp(const std::optional<IconThemeData>& a,
                                                 const std::optional<IconThemeData>& b, double t) {
  // With one end absent the result is still a style: at t = 1 with b absent it is an empty one,
  // not nullopt.
  if (!a && !b) return std::nullopt;
  return lerp(a.value_or(IconThemeData{}), b.value_or(IconThemeData{}), t);
}

}  // namespace toolkit
