/*
 * Drives the working screen through drops and idle spells and times them on a steady clock. The
 * timed runs share one pattern: pump pending work, start the clock, act, then run the loop until
 * the page is idle or the time is up. GapWatch adds a timer that ticks in that same loop and
 * writes its findings into the caller's Stall. A refused drop or a batch that does not end exits
 * the process, so no figure comes from a partial run.
 */
#include "bench/batch_bench_page.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "toolkit/testing/event_loop.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A 0 ms timer re-armed on the main thread: each tick's lateness after the
// last is a gap the loop could not serve events in.
class GapWatch {
 public:
  // Keeps a reference to `stall`, which must outlive the watch. The lambda captures `this`; the
  // connection ends with tick_, a member, so it cannot fire on a destroyed watch.
  explicit GapWatch(BenchPage::Stall& stall) : stall_(stall) {
    tick_.setInterval(0);
    QObject::connect(&tick_, &QTimer::timeout, [this] {
      const Clock::time_point now = Clock::now();
      const double gap = msBetween(last_, now);
      stall_.maxGapMs = std::max(stall_.maxGapMs, gap);
      if (gap > 16) ++stall_.gapsOver16;
      ++stall_.ticks;
      last_ = now;
    });
  }
  void start() {
    // Set before the timer starts, so the first gap is measured from here and not from an unset
    // time point.
    last_ = Clock::now();
    tick_.start();
  }
  void stop() { tick_.stop(); }

 private:
  BenchPage::Stall& stall_;
  QTimer tick_;
  Clock::time_point last_;
};

}  // namespace

BenchPage::BenchPage() {
  tester_.pumpWidget(harness::workingScreen());
}

ProcessPageState& BenchPage::state() {
  return screen_.page();
}

// Calls the handler directly, without the drag that dropUrls performs. The page is looked up
// before the clock starts, so only the handler is timed.
double BenchPage::timedDragDone(const QStringList& urls) {
  ProcessPageState& page = state();
  const auto start = Clock::now();
  page.ON_DragDone(urls);
  return msBetween(start, Clock::now());
}

double BenchPage::timedBatch(const QStringList& urls) {
  // Work left over from before is done here, so it is not charged to the batch.
  tester_.pump();
  const auto start = Clock::now();
  if (!screen_.dropUrls(urls)) {
    std::fprintf(stderr, "batch_bench: the page refused the drop\n");
    std::exit(1);
  }
  if (!waitUntilIdle()) {
    std::fprintf(stderr, "batch_bench: the batch did not end\n");
    std::exit(1);
  }
  return msBetween(start, Clock::now());
}

BenchPage::Stall BenchPage::stallDuringBatch(const QStringList& urls) {
  tester_.pump();
  Stall stall;
  GapWatch watch(stall);
  const auto start = Clock::now();
  // Started before the drop so that the drop's own blocking counts: if it holds the thread for 40
  // ms, the next tick records a gap of at least 40.
  watch.start();
  if (!screen_.dropUrls(urls)) {
    std::fprintf(stderr, "batch_bench: the page refused the drop\n");
    std::exit(1);
  }
  stall.dropCallMs = msBetween(start, Clock::now());
  if (!waitUntilIdle()) {
    std::fprintf(stderr, "batch_bench: the batch did not end\n");
    std::exit(1);
  }
  stall.batchMs = msBetween(start, Clock::now());
  watch.stop();
  return stall;
}

BenchPage::Stall BenchPage::stallWhileIdle(int milliseconds) {
  tester_.pump();
  Stall stall;
  GapWatch watch(stall);
  const auto start = Clock::now();
  const auto end = start + std::chrono::milliseconds(milliseconds);
  watch.start();
  // The condition ends the run at `end`; the extra second keeps the time limit from cutting in
  // first.
  toolkit::testkit::runEventsUntil([&] { return Clock::now() >= end; },
                                   std::chrono::milliseconds(milliseconds + 1000));
  watch.stop();
  stall.batchMs = msBetween(start, Clock::now());
  return stall;
}

std::pair<double, double> BenchPage::countChangeFrames(int count) {
  std::vector<double> samples;
  // Counts down to 0 inclusive, so a count of 300 gives 301 samples and the page ends with nothing
  // remaining. `count` must not be negative, as the median needs at least one sample.
  for (int i = count; i >= 0; --i) {
    const auto start = Clock::now();
    state().setState([&] { state().remainingCount = i; });
    tester_.pump();
    samples.push_back(msBetween(start, Clock::now()));
  }
  std::sort(samples.begin(), samples.end());
  // Sorted above, so the middle element is the median (index 150 of 301) and the last is the
  // maximum.
  return {samples[samples.size() / 2], samples.back()};
}

bool BenchPage::waitUntilIdle() {
  return screen_.waitUntilIdle(std::chrono::hours(1));
}

QByteArray BenchPage::tinyJpeg() {
  return QByteArray::fromHex(
      "ffd8ffe000104a46494600010100000100010000ffdb004300030202020202030202020303030304060404040404"
      "080606050609080a0a090809090a0c0f0c0a0b0e0b09090d110d0e0f101011100a0c12131210130f101010ffc000"
      "0b"
      "080001000101011100ffc40014000100000000000000000000000000000009ffc400141001000000000000000000"
      "0000"
      "0000000000ffda0008010100003f0054dfffd9");
}
