/*
 * Checks records that an application adds to a theme. Each record type supplies lerpSameKind and
 * equality, while the inherited lerp, kind and equals work through the base type, where the other
 * record may be of another kind or absent. ThemeExtensions keeps at most one record per kind and
 * blends two lists by matching kinds, not positions. Many checks compare pointers on purpose, to
 * tell a shared record from an equal copy.
 */
#include <gtest/gtest.h>

#include "toolkit/material/theme_data.h"
#include "toolkit/material/theme_extension.h"
#include "toolkit/painting/lerp.h"

namespace {

using toolkit::Color;
using toolkit::ThemeExtensionRef;
using toolkit::ThemeExtensions;

// Two record kinds of an imagined application.
class Accent final : public toolkit::ThemeExtensionOf<Accent> {
 public:
  Accent(Color color, double size) : color(color), size(size) {}
  // Receives an Accent, not a base reference, so it needs no cast or kind check. The inherited
  // lerp reaches it only when both records are of this kind.
  Accent lerpSameKind(const Accent& other, double t) const {
    return Accent(Color::lerp(color, other.color, t), toolkit::lerpDouble(size, other.size, t));
  }
  bool operator==(const Accent&) const = default;
  const Color color;
  const double size;
};

// A second kind with a single number, used where a record has to meet one of another kind.
class Spacing final : public toolkit::ThemeExtensionOf<Spacing> {
 public:
  explicit Spacing(double gap) : gap(gap) {}
  Spacing lerpSameKind(const Spacing& other, double t) const {
    return Spacing(toolkit::lerpDouble(gap, other.gap, t));
  }
  bool operator==(const Spacing&) const = default;
  const double gap;
};

TEST(ExtensionRecordTest, LerpOfTheSameKindMakesANewBlendedRecord) {
  const auto a = std::make_shared<const Accent>(Color(0xFF000000), 10);
  const ThemeExtensionRef b = std::make_shared<const Accent>(Color(0xFFFFFFFF), 20);
  const ThemeExtensionRef mid = a->lerp(b, 0.5);
  ASSERT_NE(mid, nullptr);
  // Compares pointers: the blend is a new record, and a itself, being const, keeps its values.
  EXPECT_NE(mid, a);
  EXPECT_EQ(mid->kind(), typeid(Accent));
  const auto& blended = static_cast<const Accent&>(*mid);
  EXPECT_EQ(blended.color.toARGB32(), 0xFF808080u);
  EXPECT_DOUBLE_EQ(blended.size, 15);
}

TEST(ExtensionRecordTest, LerpAgainstAnotherKindOrNothingReturnsTheVeryRecord) {
  const auto a = std::make_shared<const Accent>(Color(0xFF000000), 10);
  // With nothing to blend with, the same pointer comes back and not a copy. A null other side is
  // valid input and is treated like a foreign kind.
  EXPECT_EQ(a->lerp(std::make_shared<const Spacing>(4), 0.5), a);
  EXPECT_EQ(a->lerp(nullptr, 0.5), a);
}

TEST(ExtensionRecordTest, EqualityComparesKindAndValues) {
  const Accent a(Color(0xFF112233), 3);
  EXPECT_TRUE(a.equals(Accent(Color(0xFF112233), 3)));
  EXPECT_FALSE(a.equals(Accent(Color(0xFF112233), 4)));
  // Both hold the number 3, but the kinds differ, and that decides before any value is compared.
  EXPECT_FALSE(Spacing(3).equals(Accent(Color(0xFF112233), 3)));
}

TEST(ExtensionListTest, HoldsOneRecordPerKindAndFindsItByKind) {
  const auto first = std::make_shared<const Accent>(Color(0xFF000001), 1);
  const auto spacing = std::make_shared<const Spacing>(8);
  const auto second = std::make_shared<const Accent>(Color(0xFF000002), 2);
  // The null entry is skipped, which is why the size below is 2 and not 3.
  ThemeExtensions list{first, spacing, nullptr};
  EXPECT_EQ(list.size(), 2u);
  list.add(second);
  ASSERT_EQ(list.size(), 2u);
  // The replacement takes the place of the record it replaces.
  EXPECT_EQ(*list.begin(), second);
  // Lookups return a plain pointer to the record the list holds. It gives the caller no ownership.
  EXPECT_EQ(list.get<Accent>(), second.get());
  EXPECT_EQ(list.get<Spacing>(), spacing.get());
  EXPECT_EQ(list.find(typeid(Spacing)), spacing.get());
  EXPECT_TRUE(list.contains<Spacing>());

  ThemeExtensions empty;
  // An absent kind is an ordinary answer, reported as null, so callers have to test the pointer
  // before using it.
  EXPECT_EQ(empty.get<Accent>(), nullptr);
  EXPECT_FALSE(empty.contains<Accent>());
}

TEST(ExtensionListTest, LerpBlendsSharedKindsKeepsTheRestAndComparesByValue) {
  const auto accentA = std::make_shared<const Accent>(Color(0xFF000000), 0);
  const auto accentB = std::make_shared<const Accent>(Color(0xFFFFFFFF), 10);
  const auto onlyInA = std::make_shared<const Spacing>(4);
  // A record without fields: any two of them are equal, so only its presence in a list matters.
  class Marker final : public toolkit::ThemeExtensionOf<Marker> {
   public:
    Marker lerpSameKind(const Marker&, double) const { return {}; }
    bool operator==(const Marker&) const = default;
  };
  const auto onlyInB = std::make_shared<const Marker>();

  const ThemeExtensions a{accentA, onlyInA};
  // Accent is second here but first in a, so a blend that paired records by position would match
  // the wrong kinds.
  const ThemeExtensions b{onlyInB, accentB};
  const ThemeExtensions mid = ThemeExtensions::lerp(a, b, 0.5);
  // Four records go in and three come out, as the two accents merge into one and each unmatched
  // record is kept.
  ASSERT_EQ(mid.size(), 3u);
  EXPECT_DOUBLE_EQ(mid.get<Accent>()->size, 5);
  // Unmatched records are passed on as they are, the same objects, and are not faded at 0.5.
  EXPECT_EQ(mid.get<Spacing>(), onlyInA.get());
  EXPECT_EQ(mid.get<Marker>(), onlyInB.get());

  EXPECT_EQ(ThemeExtensions::lerp(a, b, 1).get<Accent>()->size, 10);
  // The accent is a separate object with the same values, so lists compare what their records hold
  // and not their addresses.
  EXPECT_EQ((ThemeExtensions{std::make_shared<const Accent>(Color(0xFF000000), 0), onlyInA}), a);
  EXPECT_NE((ThemeExtensions{onlyInA, std::make_shared<const Accent>(Color(0xFF000000), 1)}), a);
  // A missing record makes lists unequal even when those present all match.
  EXPECT_NE(ThemeExtensions{onlyInA}, a);
}

TEST(ExtensionListTest, ADescriptionLooksItsRecordsUpByType) {
  toolkit::ThemeData theme = toolkit::ThemeData::light();
  EXPECT_EQ(theme.extension<Accent>(), nullptr);
  theme.extensions.add(std::make_shared<const Accent>(Color(0xFF0000FF), 3));
  ASSERT_NE(theme.extension<Accent>(), nullptr);
  EXPECT_EQ(theme.extension<Accent>()->color.toARGB32(), 0xFF0000FFu);
  // Copies share the records.
  const toolkit::ThemeData copy = theme;
  // Copying a theme copies the pointers, so both lookups give the same address. Const records make
  // this sharing workable: to change one, add a new record of its kind.
  EXPECT_EQ(copy.extension<Accent>(), theme.extension<Accent>());
}

}  // namespace
