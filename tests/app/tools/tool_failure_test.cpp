#include "app/tools/tool_failure.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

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

// What a job threw where nothing was expected becomes an internal failure
// with the thrown thing's words on one line; its throwing form is an
// exception again, never a quiet "nothing".
TEST(ToolFailureTest, WhatWasThrownBecomesAnInternalFailure) {
  struct Case {
    const char* name;
    std::exception_ptr thrown;
    QString reason;
  };
  const Case cases[] = {
      {"a std::exception", std::make_exception_ptr(std::runtime_error("no room\n  left")),
       "no room left"},
      {"anything else", std::make_exception_ptr(42), "unknown failure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolFailure failure = ToolFailure::internalFrom(c.thrown);
    EXPECT_EQ(failure.kind, ToolFailureKind::internal);
    EXPECT_EQ(failure.reason, c.reason);
    EXPECT_EQ(failure.text(), c.reason);
    EXPECT_THROW(failure.raise(), std::runtime_error);
  }
}

}  // namespace
