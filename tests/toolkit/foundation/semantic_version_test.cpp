/*
 * Checks parsing and ordering of version strings. The v() helper feeds text to
 * SemanticVersion::parse, and the tests compare the resulting parts, expect a FormatException for
 * malformed text, or compare two versions with operator<. Ordering pairs are supplied as test
 * parameters, so a failing pair is reported as its own test.
 */
#include "toolkit/foundation/semantic_version.h"

#include <gtest/gtest.h>

namespace {

using toolkit::FormatException;
using toolkit::SemanticVersion;

SemanticVersion v(const char* text) {
  return SemanticVersion::parse(QString::fromLatin1(text));
}

TEST(SemanticVersion, ParsesEveryPart) {
  const SemanticVersion version = v("1.24.0-rc.1+build.7");
  EXPECT_EQ(version.major(), 1);
  EXPECT_EQ(version.minor(), 24);
  EXPECT_EQ(version.patch(), 0);
  EXPECT_EQ(version.preRelease(), QStringList({QStringLiteral("rc"), QStringLiteral("1")}));
  EXPECT_EQ(version.build(), QStringList({QStringLiteral("build"), QStringLiteral("7")}));
  EXPECT_EQ(version.toString(), QStringLiteral("1.24.0-rc.1+build.7"));
}

TEST(SemanticVersion, RejectsAnythingButTheWholeForm) {
  for (const char* text :
       {"", "1", "1.2", "1.2.3.4", "v1.2.3", "1.2.3 ", " 1.2.3", "1.2.x", "1.2.3-", "1.2.3+",
        "1.2.3-a..b", "1.24.0 (2024)", "99999999999.0.0", "\xd9\xa1.2.3"}) {
    EXPECT_THROW(v(text), FormatException) << text;
  }
}

struct OrderCase {
  const char* lower;
  const char* higher;
};

class SemanticVersionOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(SemanticVersionOrder, LowerSortsFirst) {
  // Both directions are tried, since an operator that returned true for everything would pass the
  // first check alone.
  EXPECT_TRUE(v(GetParam().lower) < v(GetParam().higher));
  EXPECT_FALSE(v(GetParam().higher) < v(GetParam().lower));
}

// Numeric parts compare as numbers: 10 sorts above 2 and 1.10.0 above 1.9.0, where text order
// would give the reverse.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SemanticVersionOrder,
    testing::Values(OrderCase{"1.23.9", "1.24.0"}, OrderCase{"1.24.0-rc1", "1.24.0"},
                    OrderCase{"0.99.99", "1.0.0"}, OrderCase{"1.9.0", "1.10.0"},
                    OrderCase{"1.0.0-alpha", "1.0.0-alpha.1"}, OrderCase{"1.0.0-2", "1.0.0-10"},
                    OrderCase{"1.0.0-10", "1.0.0-alpha"}, OrderCase{"1.0.0-alpha", "1.0.0-beta"}));

TEST(SemanticVersion, BuildPartNeverLowersAVersion) {
  // Neither sorts below the other, so the two are equivalent for ordering.
  EXPECT_FALSE(v("1.24.0+old") < v("1.24.0"));
  EXPECT_FALSE(v("1.24.0") < v("1.24.0+old"));
}

}  // namespace
