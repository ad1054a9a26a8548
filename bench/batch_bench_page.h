#pragma once

#include <QByteArray>
#include <QStringList>
#include <chrono>
#include <functional>
#include <utility>

#include "app/src/pages/process_page.h"
#include "harness/working_screen_harness.h"
#include "toolkit/testing/render_tester.h"

// The working screen as the batch benchmark drives it: a ProcessPage with the
// providers it reads, shown offscreen in a render tester, taking real drops.
// Main thread only; one at a time.
class BenchPage {
 public:
  BenchPage();

  ProcessPageState& state();

  // One ON_DragDone call with these URLs, in milliseconds. Does not wait for
  // the run it starts.
  double timedDragDone(const QStringList& urls);

  // A drag that enters the drop zone and drops these URLs, then the run to
  // its end: milliseconds from the drag's entry until the page is idle again.
  // Exits the program when the page refuses the drop.
  double timedBatch(const QStringList& urls);

  struct Stall {
    double maxGapMs = 0;    // the largest gap between two ticks of the timer
    double dropCallMs = 0;  // how long the drop itself held the main thread
    double batchMs = 0;
    long ticks = 0;
    long gapsOver16 = 0;
  };
  // The same drop and run, with a 0 ms timer re-armed on the main thread from
  // just before the drop until the page is idle.
  Stall stallDuringBatch(const QStringList& urls);
  // The same timer on the idle page for `milliseconds`: what the machine
  // alone costs it (ticks, largest gap, gaps over 16 ms).
  Stall stallWhileIdle(int milliseconds);

  // Milliseconds of `count` frames, each after a change of the shown count
  // (what the main thread does per collected job besides the runner): median
  // and largest. Leaves the page idle.
  std::pair<double, double> countChangeFrames(int count);

  // Runs the main loop until the page is idle (no photo queued or running);
  // false after an hour.
  bool waitUntilIdle();

  // A 1x1 JPEG.
  static QByteArray tinyJpeg();

 private:
  toolkit::testkit::RenderTester tester_;
  harness::WorkingScreenDriver screen_{tester_};
};
