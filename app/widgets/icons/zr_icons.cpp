/*
 * Expands the icon list twice, into names and into values, so both arrays share the enumeration's
 * order and a value's number is its index in each.
 */
#include "app/widgets/icons/zr_icons.h"

namespace ZRIconsInfo {
namespace {

// Drops the underscore that keeps a keyword-named value compilable.
constexpr std::string_view plainName(std::string_view identifier) {
  // "export_" becomes "export"; one underscore at most is cut.
  return identifier.ends_with('_') ? identifier.substr(0, identifier.size() - 1) : identifier;
}

#define ZR_ICONS_NAME(name) plainName(#name),
constexpr std::array<std::string_view, count> kNames = {ZR_ICONS_LIST(ZR_ICONS_NAME)};
#undef ZR_ICONS_NAME

#define ZR_ICONS_VALUE(name) ZRIcons::name,
constexpr std::array<ZRIcons, count> kAll = {ZR_ICONS_LIST(ZR_ICONS_VALUE)};
#undef ZR_ICONS_VALUE

}  // namespace

const std::array<ZRIcons, count>& all() {
  return kAll;
}

std::string_view name(ZRIcons icon) {
  const auto index = static_cast<std::size_t>(icon);
  // The bound check covers numbers cast to the enumeration from outside its range.
  return index < count ? kNames[index] : std::string_view();
}

}  // namespace ZRIconsInfo

// A number outside the enumeration gives "ZRIcons." with nothing after it.
QString toString(ZRIcons icon) {
  const std::string_view name = ZRIconsInfo::name(icon);
  return QStringLiteral("ZRIcons.") +
         QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}
