#pragma once

// Console output of Google Benchmark that also keeps the nanoseconds per item
// of every run, so a benchmark program can print ratios against its
// baselines at the end.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0) {
        nsPerItem[run.benchmark_name()] = 1e9 / items->second.value;
      }
    }
  }
  std::map<std::string, double> nsPerItem;
};
