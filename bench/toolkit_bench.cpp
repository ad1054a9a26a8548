// Costs of the widget tree and the microtask queue, each next to a baseline
// that does the same amount of plain C++ work in the same process, so the
// printed ratios say what the toolkit adds.
//
//   build/bench/toolkit_bench            all, then a summary of ratios
//   build/bench/toolkit_bench --benchmark_filter=Microtask

#include <benchmark/benchmark.h>

#include "bench/summary_reporter.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/toolkit/widgets/probes.h"
#include "toolkit/foundation/application.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/widgets/build_owner.h"
#include "toolkit/widgets/leaf_element.h"
#include "toolkit/widgets/root_element.h"
#include "toolkit/widgets/stateful_element.h"

namespace {

using toolkit::WidgetRef;

// The widget tree tests' own minimal leaf and multi-child widgets.
using probes::Group;
using probes::Leaf;

// 1 + 100 groups + 100 * 99 leaves = 10,001 elements.
WidgetRef wideTree() {
  // Built from the inside out: each Group takes its finished child list in its constructor, so the
  // leaves exist before their group and the groups before the outer one.
  std::vector<WidgetRef> groups;
  for (int g = 0; g < 100; ++g) {
    std::vector<WidgetRef> leaves;
    for (int l = 0; l < 99; ++l) leaves.push_back(std::make_shared<Leaf>());
    groups.push_back(std::make_shared<Group>(std::move(leaves)));
  }
  return std::make_shared<Group>(std::move(groups));
}
// Repeats the loop bounds 100 and 99 of wideTree() and Baseline_PlainTree10k. All three have to
// change together, or the time per element is divided by the wrong count.
constexpr int kTreeElements = 1 + 100 + 100 * 99;

void MountUnmount10k(benchmark::State& state) {
  // Made once, outside the timed loop, so the result covers mounting and unmounting but not the
  // making of the widgets.
  const WidgetRef tree = wideTree();
  for (auto _ : state) {
    toolkit::RootElement root;
    root.show(tree);
    root.clear();
  }
  state.SetItemsProcessed(state.iterations() * kTreeElements);
}
BENCHMARK(MountUnmount10k)->Unit(benchmark::kMicrosecond);

// Baseline: the same number of heap nodes in the same shape, made and freed.
struct PlainNode {
  // Each node owns its children, while `parent` is a plain back pointer that frees nothing.
  // Destroying the root therefore frees the whole tree.
  virtual ~PlainNode() = default;
  PlainNode* parent = nullptr;
  std::vector<std::unique_ptr<PlainNode>> children;
};
void Baseline_PlainTree10k(benchmark::State& state) {
  for (auto _ : state) {
    // Lives inside the loop body, so the freeing of all the nodes at the end of each pass is timed
    // too, as root.clear() is in MountUnmount10k.
    auto root = std::make_unique<PlainNode>();
    for (int g = 0; g < 100; ++g) {
      auto group = std::make_unique<PlainNode>();
      group->parent = root.get();
      for (int l = 0; l < 99; ++l) {
        group->children.push_back(std::make_unique<PlainNode>());
        group->children.back()->parent = group.get();
      }
      // Moving the unique_ptr leaves the node at its heap address, so the `parent` pointers its
      // leaves already hold stay valid.
      root->children.push_back(std::move(group));
    }
    benchmark::DoNotOptimize(root.get());
  }
  state.SetItemsProcessed(state.iterations() * kTreeElements);
}
BENCHMARK(Baseline_PlainTree10k)->Unit(benchmark::kMicrosecond);

class Counter final : public toolkit::StatefulWidget {
 public:
  std::unique_ptr<toolkit::State> createState() const override;
};
class CounterState final : public toolkit::StateOf<Counter> {
 public:
  WidgetRef build(toolkit::BuildContext&) override {
    ++builds;
    return leaf;
  }
  int builds = 0;
  // Made once per state and returned by each build, so a rebuild makes no new widget and its
  // allocation stays out of the measurement.
  WidgetRef leaf = std::make_shared<Leaf>();
};
std::unique_ptr<toolkit::State> Counter::createState() const {
  return std::make_unique<CounterState>();
}

void Rebuild1000Dirty(benchmark::State& state) {
  std::vector<WidgetRef> counters;
  for (int i = 0; i < 1000; ++i) counters.push_back(std::make_shared<Counter>());
  toolkit::RootElement root;
  root.show(std::make_shared<Group>(counters));
  std::vector<toolkit::State*> states;
  // A std::function, not `auto`, because the lambda has to name itself to recurse into the
  // children. The State pointers it gathers are borrowed from the mounted tree, which is why
  // root.clear() waits until the timed loop is over.
  std::function<void(toolkit::Element&)> collect = [&](toolkit::Element& e) {
    if (auto* s = dynamic_cast<toolkit::StatefulElement*>(&e)) states.push_back(&s->state());
    e.visitChildren(collect);
  };
  root.visitChildren(collect);
  for (auto _ : state) {
    // All 1000 states are marked before the single buildScope() call, so the cost of one pass is
    // spread over 1000 items.
    for (toolkit::State* s : states) s->setState();
    toolkit::BuildOwner::instance().buildScope();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  root.clear();
}
BENCHMARK(Rebuild1000Dirty)->Unit(benchmark::kMicrosecond);

// Baseline: queue 1000 objects, sort them by depth and call a virtual on each.
struct Callable {
  virtual ~Callable() = default;
  virtual void run() { ++count; }
  // Stays 1 in every object, so the comparison in the sort is never true and the stable sort keeps
  // the order in which they were queued.
  int depth = 1;
  int count = 0;
};
void Baseline_SortAndCall1000(benchmark::State& state) {
  std::vector<std::unique_ptr<Callable>> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(std::make_unique<Callable>());
  std::vector<Callable*> queue;
  for (auto _ : state) {
    for (auto& o : objects) queue.push_back(o.get());
    std::stable_sort(queue.begin(), queue.end(),
                     [](auto* a, auto* b) { return a->depth < b->depth; });
    for (Callable* c : queue) c->run();
    // Empties the queue but keeps its capacity, so passes after the first push 1000 pointers
    // without growing the vector.
    queue.clear();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Baseline_SortAndCall1000)->Unit(benchmark::kMicrosecond);

void Microtasks100k(benchmark::State& state) {
  toolkit::Binding& binding = toolkit::Binding::instance();
  long sum = 0;
  for (auto _ : state) {
    // The closures hold a reference to the local `sum`, so each batch has to be drained before
    // this function returns.
    for (int i = 0; i < 100'000; ++i) binding.postMicrotask([&sum] { ++sum; });
    binding.drainMicrotasks();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(Microtasks100k)->Unit(benchmark::kMicrosecond);

// Baseline: the same closures through a bare std::deque.
void Baseline_Deque100k(benchmark::State& state) {
  std::deque<std::function<void()>> queue;
  long sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100'000; ++i) queue.push_back([&sum] { ++sum; });
    while (!queue.empty()) {
      // Moved out first because pop_front() destroys the front element, and the closure still has
      // to be called after that.
      auto task = std::move(queue.front());
      queue.pop_front();
      task();
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(Baseline_Deque100k)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to come before the Application is constructed, since Qt chooses its platform plugin at
  // that point. With "offscreen" no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  toolkit::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  // The second and third strings are keys into the reporter's nsPerItem and must match the
  // registered benchmark names. A target of 0 means there is none, and the summary prints "-" for
  // it.
  const struct {
    const char* what;
    const char* measured;
    const char* baseline;
    double targetNs;
  } rows[] = {
      {"mount+unmount, per element", "MountUnmount10k", "Baseline_PlainTree10k", 1000},
      {"rebuild in one frame, per dirty element", "Rebuild1000Dirty", "Baseline_SortAndCall1000",
       0},
      {"post+drain, per microtask", "Microtasks100k", "Baseline_Deque100k", 100},
  };
  std::printf("\n%-42s %12s %12s %8s %10s\n", "summary", "ns/item", "baseline", "ratio", "target");
  for (const auto& row : rows) {
    const auto m = reporter.nsPerItem.find(row.measured);
    const auto b = reporter.nsPerItem.find(row.baseline);
    // A row needs both of its results. With --benchmark_filter=Microtask only Microtasks100k runs
    // and Baseline_Deque100k does not, so even the microtask row is left out.
    if (m == reporter.nsPerItem.end() || b == reporter.nsPerItem.end()) continue;
    // The target is held against the measured time, not the ratio. For example, 250 ns against a
    // baseline of 50 ns prints 5.00x, and with a target of 1000 it is "met"; exactly 1000 would be
    // "MISSED".
    std::printf("%-42s %12.1f %12.1f %7.2fx %10s\n", row.what, m->second, b->second,
                m->second / b->second,
                row.targetNs > 0 ? (m->second < row.targetNs ? "met" : "MISSED") : "-");
  }
  benchmark::Shutdown();
  return 0;
}
