/*
 * Checks the icon enumeration against its companion lookups: the text form, the number and the
 * bare name of a value. A walk over the full list shows that position and number agree, and a few
 * named anchors then tie particular icons to their positions.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "app/widgets/icons/zr_icons.h"
#include "tests/support/qt_printers.h"

namespace {

TEST(ZRIconsTest, TextFormIsTheTypeNameAndTheValueName) {
  EXPECT_EQ(toString(ZRIcons::darkMode), QStringLiteral("ZRIcons.darkMode"));
  EXPECT_EQ(toString(ZRIcons::abc), QStringLiteral("ZRIcons.abc"));
  EXPECT_EQ(toString(ZRIcons::zoomToggle), QStringLiteral("ZRIcons.zoomToggle"));
  // The enumerator carries an underscore only because "export" is a keyword.
  EXPECT_EQ(toString(ZRIcons::export_), QStringLiteral("ZRIcons.export"));
  EXPECT_EQ(toString(ZRIcons::import), QStringLiteral("ZRIcons.import"));
}

TEST(ZRIconsTest, ValuesAreNumberedInListOrder) {
  // Counting starts at 0, so 281 values end at 280, the number of zoomToggle below.
  ASSERT_EQ(ZRIconsInfo::count, 281u);
  // Anchors of the numbering taken from the published list.
  const std::pair<ZRIcons, int> numbered[] = {
      {ZRIcons::abc, 0},          {ZRIcons::add, 1},           {ZRIcons::application, 17},
      {ZRIcons::cloudUpload, 43}, {ZRIcons::darkMode, 52},     {ZRIcons::lightMode, 155},
      {ZRIcons::previous, 202},   {ZRIcons::packageSite, 203}, {ZRIcons::zoomToggle, 280},
  };
  for (const auto& [icon, number] : numbered) {
    EXPECT_EQ(static_cast<int>(icon), number) << toString(icon).toStdString();
  }
  for (std::size_t i = 0; i < ZRIconsInfo::count; ++i) {
    EXPECT_EQ(static_cast<std::size_t>(ZRIconsInfo::all()[i]), i);
  }
}

TEST(ZRIconsTest, NamesAreDistinctAndOutOfRangeHasNone) {
  QSet<QString> names;
  for (ZRIcons icon : ZRIconsInfo::all()) {
    const std::string_view name = ZRIconsInfo::name(icon);
    ASSERT_FALSE(name.empty());
    EXPECT_FALSE(name.ends_with('_')) << name;
    names.insert(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
  }
  // The set drops duplicates, so its size reaches the count only if no two icons share a name.
  EXPECT_EQ(names.size(), static_cast<qsizetype>(ZRIconsInfo::count));
  // The cast gives 281, one past the last icon, and the lookup must answer with an empty name.
  EXPECT_TRUE(ZRIconsInfo::name(static_cast<ZRIcons>(ZRIconsInfo::count)).empty());
}

}  // namespace
