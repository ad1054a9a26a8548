// Costs of the theme catalogue and of one animation step between two theme
// descriptions, each next to a baseline that does comparable plain work in the
// same process, so the printed ratios say what the theming adds.
//
//   build/bench/theme_bench            all, then a summary of ratios
//   build/bench/theme_bench --benchmark_filter=Lerp
//
// The theme objects are made once per process; the first model construction
// (which makes all seven, both modes) is timed once before the benchmarks
// run, and seed schemes once in the application and once in a child process
// that has none. The last lines hold these figures and their targets.

#include <benchmark/benchmark.h>

#include "bench/summary_reporter.h"

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/theming/base/base_theme.h"
#include "app/theming/models/zr_theme_model.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/theming/themes/theme_default.h"
#include "app/theming/themes/theme_dravik.h"
#include "toolkit/foundation/application.h"
#include "toolkit/material/color_scheme.h"
#include "toolkit/material/theme_data.h"

namespace {

using toolkit::ThemeData;

// Warm: the theme objects exist, the model copies their fourteen descriptions.
void ThemeModelConstruction(benchmark::State& state) {
  for (auto _ : state) {
    ZRThemeModel model;
    benchmark::DoNotOptimize(&model);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ThemeModelConstruction)->Unit(benchmark::kMicrosecond);

// Baseline: copy the same fourteen descriptions into a map, without the model.
void Baseline_CopyFourteenDescriptions(benchmark::State& state) {
  const ThemeData& light = ThemeBrenmoor::instance().light();
  const ThemeData& dark = ThemeBrenmoor::instance().dark();
  for (auto _ : state) {
    std::map<int, std::pair<ThemeData, ThemeData>> copies;
    for (int i = 0; i < 7; ++i) copies.emplace(i, std::pair{dark, light});
    benchmark::DoNotOptimize(&copies);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Baseline_CopyFourteenDescriptions)->Unit(benchmark::kMicrosecond);

// Cold: one branded theme built from scratch, both modes.
void BaseThemeBothModes(benchmark::State& state) {
  for (auto _ : state) {
    const BaseTheme theme(toolkit::Color(0xFFED2E1C), toolkit::Color(0xFF005CB2),
                          toolkit::Color(0xFF00ADF0), toolkit::Color(0xFFCCF1FF));
    benchmark::DoNotOptimize(&theme.dark());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BaseThemeBothModes)->Unit(benchmark::kMicrosecond);

// Baseline: the two toolkit default descriptions the builder starts from.
void Baseline_DefaultDescriptions(benchmark::State& state) {
  for (auto _ : state) {
    ThemeData light = ThemeData::light();
    ThemeData dark = ThemeData::dark();
    benchmark::DoNotOptimize(&light);
    benchmark::DoNotOptimize(&dark);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Baseline_DefaultDescriptions)->Unit(benchmark::kMicrosecond);

// The plain theme's work: a colour scheme generated from a seed.
void SchemeFromSeed(benchmark::State& state) {
  for (auto _ : state) {
    toolkit::ColorScheme scheme =
        toolkit::ColorScheme::fromSeed(toolkit::Colors::blue, toolkit::Brightness::light);
    benchmark::DoNotOptimize(&scheme);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SchemeFromSeed)->Unit(benchmark::kMicrosecond);

// Baseline: the fixed baseline scheme.
void Baseline_BaselineScheme(benchmark::State& state) {
  for (auto _ : state) {
    toolkit::ColorScheme scheme = toolkit::ColorScheme::light();
    benchmark::DoNotOptimize(&scheme);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Baseline_BaselineScheme)->Unit(benchmark::kMicrosecond);

// One frame of the animated light-to-dark change, between two descriptions
// that differ almost everywhere and carry in-house records (Dravik's eight).
void DescriptionLerp(benchmark::State& state) {
  const ThemeData& light = ThemeDravik::instance().light();
  const ThemeData& dark = ThemeDravik::instance().dark();
  double t = 0.0;
  for (auto _ : state) {
    ThemeData frame = ThemeData::lerp(light, dark, t);
    benchmark::DoNotOptimize(&frame);
    t = t >= 1.0 ? 0.0 : t + 1.0 / 12;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DescriptionLerp)->Unit(benchmark::kMicrosecond);

// Baseline: copying one description.
void Baseline_CopyDescription(benchmark::State& state) {
  const ThemeData& light = ThemeDravik::instance().light();
  for (auto _ : state) {
    ThemeData copy = light;
    benchmark::DoNotOptimize(&copy);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Baseline_CopyDescription)->Unit(benchmark::kMicrosecond);

// Wall-clock and this thread's processor time of one call, in ms. The
// machine may be busy with other work: the processor time leaves out the
// time this thread waited for a processor.
struct Timing {
  double wallMs;
  double cpuMs;
};
double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}
template <class F>
Timing timed(F&& work) {
  const double cpuStart = threadCpuMs();
  const auto start = std::chrono::steady_clock::now();
  work();
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return {wall, threadCpuMs() - cpuStart};
}

// Per seed scheme, averaged over a set of seeds in both modes.
Timing seedScheme() {
  const toolkit::Color seeds[] = {toolkit::Colors::blue,      toolkit::Color(0xFF6750A4),
                                  toolkit::Color(0xFFED2E1C), toolkit::Color(0xFF4CAF50),
                                  toolkit::Color(0xFFFFEB3B), toolkit::Color(0xFF00ADF0)};
  constexpr int kRounds = 20;
  const Timing all = timed([&] {
    for (int round = 0; round < kRounds; ++round) {
      for (const toolkit::Color seed : seeds) {
        for (const auto brightness : {toolkit::Brightness::light, toolkit::Brightness::dark}) {
          toolkit::ColorScheme scheme = toolkit::ColorScheme::fromSeed(seed, brightness);
          benchmark::DoNotOptimize(&scheme);
        }
      }
    }
  });
  const double count = kRounds * std::size(seeds) * 2;
  return {all.wallMs / count, all.cpuMs / count};
}

// seedScheme() in a child process that has no application, so that this
// process's first theme model still meets cold code and tables.
Timing seedSchemeWithoutApplication() {
  int channel[2];
  if (pipe(channel) != 0) return {0, 0};
  const pid_t child = fork();
  if (child == 0) {
    const Timing timing = seedScheme();
    const ssize_t written = write(channel[1], &timing, sizeof timing);
    _exit(written == sizeof timing ? 0 : 1);
  }
  close(channel[1]);
  Timing timing{0, 0};
  const ssize_t got = child > 0 ? read(channel[0], &timing, sizeof timing) : 0;
  close(channel[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return got == sizeof timing ? timing : Timing{0, 0};
}

}  // namespace

int main(int argc, char** argv) {
  // The same work without and with an application: the GUI's set-up has
  // been seen to slow plain maths down several times.
  const Timing seedBeforeApplication = seedSchemeWithoutApplication();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  toolkit::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);

  const Timing firstModel = timed([] { const ZRThemeModel first; });
  const Timing seedInApplication = seedScheme();

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const struct {
    const char* what;
    const char* measured;
    const char* baseline;
    double targetNs;
  } rows[] = {
      {"theme model, themes already made", "ThemeModelConstruction",
       "Baseline_CopyFourteenDescriptions", 0},
      {"one branded theme, both modes", "BaseThemeBothModes", "Baseline_DefaultDescriptions", 0},
      {"colour scheme from a seed", "SchemeFromSeed", "Baseline_BaselineScheme", 0},
      {"description lerp, one frame", "DescriptionLerp", "Baseline_CopyDescription", 1e6},
  };
  std::printf("\n%-40s %12s %12s %9s %10s\n", "summary", "us/item", "baseline", "ratio", "< 1 ms");
  for (const auto& row : rows) {
    const auto m = reporter.nsPerItem.find(row.measured);
    const auto b = reporter.nsPerItem.find(row.baseline);
    if (m == reporter.nsPerItem.end() || b == reporter.nsPerItem.end()) continue;
    std::printf("%-40s %12.2f %12.2f %8.2fx %10s\n", row.what, m->second / 1e3, b->second / 1e3,
                m->second / b->second,
                row.targetNs > 0 ? (m->second < row.targetNs ? "met" : "MISSED") : "-");
  }
  // Targets are judged on processor time, which a busy machine does not
  // inflate; the wall-clock figure stands beside it.
  std::printf("\nseed scheme in a process without an application: %.3f ms (processor %.3f ms)\n",
              seedBeforeApplication.wallMs, seedBeforeApplication.cpuMs);
  std::printf(
      "seed scheme in a running application: %.3f ms (processor %.3f ms, %.1fx the processor time "
      "without one; target <= 0.5: %s)\n",
      seedInApplication.wallMs, seedInApplication.cpuMs,
      seedInApplication.cpuMs / seedBeforeApplication.cpuMs,
      seedInApplication.cpuMs <= 0.5 ? "met" : "MISSED");
  std::printf("first theme model: %.1f ms (processor %.1f ms; target <= 10: %s)\n",
              firstModel.wallMs, firstModel.cpuMs, firstModel.cpuMs <= 10 ? "met" : "MISSED");
  benchmark::Shutdown();
  return 0;
}
