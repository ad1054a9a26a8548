/*
 * Checks how formatDuration turns whole milliseconds into text, one table row per test. Zero and
 * negative durations give "--".
 */
#include <gtest/gtest.h>

#include "app/core/zr_formatters_mixin.h"

namespace {

struct DurationCase {
  qint64 milliseconds;
  const char* text;
};

class FormatDuration : public testing::TestWithParam<DurationCase> {};

TEST_P(FormatDuration, FormatsHoursMinutesSecondsAndMicroseconds) {
  EXPECT_EQ(ZRFormattersMixin::formatDuration(GetParam().milliseconds),
            QString::fromLatin1(GetParam().text));
}

// Hours are neither padded nor wrapped at 24, and the last three digits are zero because the input
// has no microseconds. 3'723'456 is 3'600'000 + 120'000 + 3'456, hence 1:02:03.456000. The last
// value does not fit a signed 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Examples, FormatDuration,
                         testing::Values(DurationCase{0, "--"}, DurationCase{-5, "--"},
                                         DurationCase{1, "0:00:00.001000"},
                                         DurationCase{1234, "0:00:01.234000"},
                                         DurationCase{59'999, "0:00:59.999000"},
                                         DurationCase{60'000, "0:01:00.000000"},
                                         DurationCase{3'723'456, "1:02:03.456000"},
                                         DurationCase{90'000'000, "25:00:00.000000"},
                                         DurationCase{3'600'000'000, "1000:00:00.000000"}));

}  // namespace
