// Every member of every style struct takes part in its lerp (and merge). The
// values are built without naming members: an aggregate is filled through its
// braces with a probe that turns into a sample of whatever member it meets, so
// a member added to a struct is covered here without touching this file.

#include <gtest/gtest.h>

#include <QString>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "toolkit/material/theme_data.h"
#include "toolkit/painting/style_members.h"

namespace {

using namespace toolkit;

// A record of an imagined application, so that descriptions can differ in
// their extensions too.
class Gap final : public ThemeExtensionOf<Gap> {
 public:
  explicit Gap(double size) : size(size) {}
  Gap lerpSameKind(const Gap& other, double t) const {
    return Gap(lerpDouble(size, other.size, t));
  }
  bool operator==(const Gap&) const = default;
  const double size;
};

template <class T>
constexpr bool kIsOptional = false;
template <class T>
constexpr bool kIsOptional<std::optional<T>> = true;
template <class T>
constexpr bool kIsStateProperty = false;
template <class T>
constexpr bool kIsStateProperty<StateProperty<T>> = true;

// Which sample a probe gives: one of two values that differ everywhere, or
// "absent" (an optional left empty; other types take the first value).
enum Side { kAbsent = -1, kFirst = 0, kSecond = 1 };

template <class T>
T sample(Side side);

struct Probe {
  Side side;
  template <class T>
  operator T() const {  // NOLINT: converts to whatever member it initialises
    return sample<T>(side);
  }
};

// T with member i from `at(i)`, filled through T's braces.
template <class T, class At, std::size_t... I>
T fillWith(At at, std::index_sequence<I...>) {
  return T{Probe{at(I)}...};
}
template <class T, class At>
T fill(At at) {
  return fillWith<T>(at, std::make_index_sequence<memberCount<T>()>{});
}
template <class T>
T every(Side side) {
  return fill<T>([side](std::size_t) { return side; });
}
// Member i at `side`, every other member at `rest`.
template <class T>
T onlyMember(std::size_t i, Side side, Side rest) {
  return fill<T>([=](std::size_t j) { return j == i ? side : rest; });
}

template <class T>
T sample(Side side) {
  const bool second = side == kSecond;
  if constexpr (kIsOptional<T>) {
    if (side == kAbsent) return std::nullopt;
    return sample<typename T::value_type>(side);
  } else if constexpr (kIsStateProperty<T>) {
    return T::all(sample<std::remove_cvref_t<decltype(std::declval<T>().resolve({}))>>(side));
  } else if constexpr (std::is_same_v<T, bool>) {
    return !second;
  } else if constexpr (std::is_same_v<T, double>) {
    return second ? 20.0 : 10.0;
  } else if constexpr (std::is_same_v<T, Color>) {
    return second ? Color(0xFF90A0B0) : Color(0xFF102030);
  } else if constexpr (std::is_same_v<T, QString>) {
    return second ? QStringLiteral("Serif") : QStringLiteral("Sans");
  } else if constexpr (std::is_same_v<T, FontWeight>) {
    return second ? FontWeight::w700 : FontWeight::w400;
  } else if constexpr (std::is_same_v<T, FontStyle>) {
    return second ? FontStyle::italic : FontStyle::normal;
  } else if constexpr (std::is_same_v<T, TextDecoration>) {
    return second ? TextDecoration::lineThrough : TextDecoration::underline;
  } else if constexpr (std::is_same_v<T, Brightness>) {
    return second ? Brightness::dark : Brightness::light;
  } else if constexpr (std::is_same_v<T, InputBorder::Kind>) {
    return second ? InputBorder::Kind::outline : InputBorder::Kind::underline;
  } else if constexpr (std::is_same_v<T, EdgeInsets>) {
    return EdgeInsets::all(second ? 8 : 4);
  } else if constexpr (std::is_same_v<T, BorderRadius>) {
    return BorderRadius::circular(second ? 8 : 4);
  } else if constexpr (std::is_same_v<T, BorderSide>) {
    return BorderSide{sample<Color>(side), second ? 2.0 : 1.0, BorderStyle::solid,
                      BorderSide::kStrokeAlignInside};
  } else if constexpr (std::is_same_v<T, ShapeBorder>) {
    return ShapeBorder::roundedRectangle(sample<BorderRadius>(side), sample<BorderSide>(side));
  } else if constexpr (std::is_same_v<T, BoxDecoration>) {
    return BoxDecoration{sample<Color>(side), std::nullopt, sample<BorderRadius>(side),
                         BoxShape::rectangle};
  } else if constexpr (std::is_same_v<T, ThemeExtensions>) {
    if (second) return ThemeExtensions{std::make_shared<const Gap>(8)};
    return ThemeExtensions{};
  } else {
    // A struct of styles: every member of it at the same side.
    static_assert(std::is_aggregate_v<T>, "add a sample for this member type");
    return every<T>(side);
  }
}

// T's lerp, whether it takes values or optional values.
template <class T>
T lerpOf(const T& a, const T& b, double t) {
  if constexpr (requires {
                  { T::lerp(a, b, t) } -> std::same_as<T>;
                }) {
    return T::lerp(a, b, t);
  } else {
    return *T::lerp(std::optional<T>(a), std::optional<T>(b), t);
  }
}

template <class T>
class StyleMembersTest : public ::testing::Test {};

using StyleStructs =
    ::testing::Types<DrawerThemeData, DialogThemeData, DatePickerThemeData, PopupMenuThemeData,
                     SnackBarThemeData, TooltipThemeData, FloatingActionButtonThemeData,
                     TabBarThemeData, ListTileThemeData, ButtonStyle, AppBarTheme, IconThemeData,
                     InputBorder, InputDecorationTheme, TextStyle, TextTheme, ColorScheme,
                     ThemeData>;
TYPED_TEST_SUITE(StyleMembersTest, StyleStructs);

TYPED_TEST(StyleMembersTest, BlendingAValueWithItselfKeepsEveryMember) {
  // A member that lerp leaves out comes back empty instead of as it was.
  const TypeParam a = every<TypeParam>(kFirst);
  EXPECT_TRUE(lerpOf(a, a, 0.5) == a);
}

TYPED_TEST(StyleMembersTest, EveryMemberMovesHalfway) {
  const TypeParam a = every<TypeParam>(kFirst);
  for (std::size_t i = 0; i < memberCount<TypeParam>(); ++i) {
    // Only member i differs, so only member i can make the blend differ from `a`.
    const TypeParam b = onlyMember<TypeParam>(i, kSecond, kFirst);
    EXPECT_FALSE(lerpOf(a, b, 0.5) == a) << "member " << i << " does not blend";
  }
}

TYPED_TEST(StyleMembersTest, TheEndsAreTheEndsThemselves) {
  const TypeParam a = every<TypeParam>(kFirst);
  const TypeParam b = every<TypeParam>(kSecond);
  // A description's records that only `b` holds join at every t.
  if constexpr (!std::is_same_v<TypeParam, ThemeData>) {
    EXPECT_TRUE(lerpOf(a, b, 0.0) == a);
  }
  EXPECT_TRUE(lerpOf(a, b, 1.0) == b);
}

template <class T>
class MergeMembersTest : public ::testing::Test {};

using MergingStructs = ::testing::Types<IconThemeData, TextStyle>;
TYPED_TEST_SUITE(MergeMembersTest, MergingStructs);

TYPED_TEST(MergeMembersTest, EachMemberSetOnTopIsTakenAndTheRestKept) {
  const TypeParam base = every<TypeParam>(kFirst);
  EXPECT_TRUE(base.merge(every<TypeParam>(kAbsent)) == base);
  for (std::size_t i = 0; i < memberCount<TypeParam>(); ++i) {
    const TypeParam over = onlyMember<TypeParam>(i, kSecond, kAbsent);
    // A text style that does not inherit replaces the one below it whole.
    TypeParam expected = onlyMember<TypeParam>(i, kSecond, kFirst);
    if constexpr (std::is_same_v<TypeParam, TextStyle>) {
      if (!over.inherit) expected = over;
    }
    EXPECT_TRUE(base.merge(over) == expected) << "member " << i << " is not merged";
  }
}

// The member count the tables are checked against, on shapes that could fool
// a count through braces: nested aggregates, optionals, defaults, strings.
struct Inner {
  double x = 1;
  double y = 2;
};
struct Mixed {
  bool flag = true;
  Inner inner;
  std::optional<Inner> maybeInner;
  std::optional<QString> name;
  Color color;
  std::optional<StateProperty<Color>> stateColor;
};
struct Single {
  std::optional<double> value;
};
static_assert(memberCount<Inner>() == 2);
static_assert(memberCount<Mixed>() == 6);
static_assert(memberCount<Single>() == 1);

}  // namespace
