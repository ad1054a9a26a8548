// How many photos a run takes at once: -j, then CUTWELL_JOBS, then the
// window's setting, then a third of the processors.
#include "app/src/batch/batch_bound.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"
#include "tests/support/tool_sandbox.h"

namespace {

using testsupport::ScopedEnvVar;
using testsupport::ToolSandbox;

TEST(BatchBoundTest, AutomaticIsAThirdOfTheProcessorsAndNeverNone) {
  const ScopedEnvVar unset("CUTWELL_JOBS", std::nullopt);
  struct Case {
    int processors;
    int bound;
  };
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{4, 1}, Case{6, 2}, Case{8, 2},
                       Case{12, 4}, Case{15, 5}, Case{16, 5}}) {
    ToolSandbox sandbox;
    sandbox.setLogicalProcessorCount(c.processors);
    EXPECT_EQ(batchBound(), c.bound) << c.processors << " processors";
    EXPECT_EQ(automaticBatchBound(), c.bound) << c.processors << " processors";
  }
}

TEST(BatchBoundTest, TheOptionWinsThenTheVariableThenTheSettingThenAutomatic) {
  struct Case {
    const char* name;
    std::optional<QByteArray> variable;
    int jobsOption;
    int setting;
    int bound;
  };
  const Case cases[] = {
      {"nothing chosen", std::nullopt, 0, 0, 4},
      {"the setting", std::nullopt, 0, 3, 3},
      {"the variable over the setting", "7", 0, 3, 7},
      {"the variable alone", "2", 0, 0, 2},
      {"-j over the variable", "7", 6, 3, 6},
      {"-j alone", std::nullopt, 9, 0, 9},
      {"-j beyond the processors", std::nullopt, 40, 0, 40},
      {"an empty variable counts as not set", "", 0, 3, 3},
      {"a variable of 0 is passed over", "0", 0, 3, 3},
      {"a variable that is no number is passed over", "two", 0, 0, 4},
  };
  ToolSandbox sandbox;
  sandbox.setLogicalProcessorCount(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedEnvVar variable("CUTWELL_JOBS", c.variable);
    EXPECT_EQ(batchBound(c.jobsOption, c.setting), c.bound);
  }
}

TEST(BatchBoundTest, TheVariableSaysWhatItRefuses) {
  struct Case {
    std::optional<QByteArray> variable;
    std::optional<int> jobs;
    QString refused;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, QString()},
      {"", std::nullopt, QString()},
      {"1", 1, QString()},
      {"16", 16, QString()},
      {"0", std::nullopt, QStringLiteral("0")},
      {"-3", std::nullopt, QStringLiteral("-3")},
      {"4x", std::nullopt, QStringLiteral("4x")},
      {"2.5", std::nullopt, QStringLiteral("2.5")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable.value_or("(not set)").toStdString());
    const ScopedEnvVar variable("CUTWELL_JOBS", c.variable);
    const JobsVariable read = jobsVariable();
    EXPECT_EQ(read.jobs, c.jobs);
    EXPECT_EQ(read.refused, c.refused);
  }
}

}  // namespace
