#pragma once

#include <QString>
#include <algorithm>
#include <optional>

#include "toolkit/foundation/system_env.h"

// How many photos a run takes at once. What wins: the command line's -j, then
// the environment variable CUTWELL_JOBS, then the window's "Photos at once"
// setting, then automatic: a third of the logical processors, at least one (a
// third of 1 or 2 would be none, and a run with no job running never
// progresses). Written in this header alone, so that the host's menu, which
// does not link the App library, shows the rule the runs use. Any thread.

// The variable that sets the default of both the window and the command line.
inline constexpr char kJobsVariable[] = "CUTWELL_JOBS";

// A count of photos at once as a person writes it: a whole number of at least
// 1. Nullopt for anything else (empty, "0", "-2", "two"). Pure.
inline std::optional<int> parseJobCount(const QString& text) {
  bool number = false;
  const int count = text.toInt(&number);
  if (!number || count < 1) return std::nullopt;
  return count;
}

// A third of the logical processors, and at least one.
inline int automaticBatchBound() {
  return std::max(1, toolkit::SystemEnv::current().logicalProcessorCount() / 3);
}

// What CUTWELL_JOBS says: `jobs` when it holds a usable count; `refused` is
// its text when it is set to anything else, so the caller can say so. An
// empty variable counts as not set.
struct JobsVariable {
  std::optional<int> jobs;
  QString refused;
};
inline JobsVariable jobsVariable() {
  // Named here by its literal, so the manual page's test finds it among the variables read.
  const QString value = qEnvironmentVariable("CUTWELL_JOBS");
  if (value.isEmpty()) return {};
  if (const std::optional<int> jobs = parseJobCount(value)) return {.jobs = jobs, .refused = {}};
  return {.jobs = std::nullopt, .refused = value};
}

// The bound of a run: `jobsOption` (-j; 0 when not given), else CUTWELL_JOBS,
// else `setting` (the window's; 0 for automatic), else automaticBatchBound().
// A CUTWELL_JOBS that is not a usable count is passed over: the command line
// refuses it before a run, the window says so on the console.
inline int batchBound(int jobsOption = 0, int setting = 0) {
  if (jobsOption > 0) return jobsOption;
  if (const std::optional<int> jobs = jobsVariable().jobs) return *jobs;
  if (setting > 0) return setting;
  return automaticBatchBound();
}
