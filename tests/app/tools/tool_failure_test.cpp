#include "app/tools/tool_failure.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

// The reason gives the tool, how it ended and the failing step's own line.
TEST(ToolFailureTest, TheReasonGivesTheFailingStepsOwnLine) {
  struct Case {
    const char* name;
    toolkit::ProcessOutcome outcome;
    QString reason;
  };
  const Case cases[] = {
      {"exit status and last line",
       {.exitCode = 1, .standardError = "Warning: odd tag\nError: Not a valid PNG\n"},
       "exiftool exited with 1: Error: Not a valid PNG"},
      {"an exit status with only a warning",
       {.exitCode = 1, .standardError = "Warning: odd tag\n"},
       "exiftool exited with 1: Warning: odd tag"},
      // The first step's warning is not why the second step crashed.
      {"a crash after an earlier step's warning",
       {.exitCode = -1, .standardError = "Warning: [minor] odd tag - /p/cat.jpg\n\n"},
       "exiftool crashed"},
      {"a crash with a line of its own",
       {.exitCode = -1, .standardError = "Warning: odd tag\nOut of memory!\n"},
       "exiftool crashed: Out of memory!"},
      {"nothing said", {.exitCode = 2}, "exiftool exited with 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToolFailure::of(QStringLiteral("exiftool"), c.outcome).reason, c.reason) << c.name;
  }
}

}  // namespace
