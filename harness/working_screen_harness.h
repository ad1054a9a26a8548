#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

#include "app/src/pages/process_page.h"
#include "toolkit/testing/render_tester.h"
#include "toolkit/widgets/element.h"

namespace harness {

// `screen` as the program shows it: under the theme (light or dark) and the
// providers the program's screens read.
toolkit::WidgetRef underTheApp(toolkit::WidgetRef screen, bool dark = false);

// The working screen, under the app.
toolkit::WidgetRef workingScreen(bool dark = false);

// `path` as a file manager hands it in a drop: a file URL, fully encoded.
QString fileUrl(const QString& path);

// Drives the working screen shown in `tester`, as a person does and as the
// tests and benchmarks look at it. Main thread only.
class WorkingScreenDriver {
 public:
  explicit WorkingScreenDriver(toolkit::testkit::RenderTester& tester) : tester_(tester) {}

  ProcessPageState& page() const;
  toolkit::Element& dropZone() const;

  // A drag of `urls` that enters the zone and drops there, as from a file
  // manager: whether both were taken.
  bool dropUrls(const QStringList& urls) const;
  // The same with plain paths, each made a file URL.
  bool dropPaths(const QStringList& paths) const;

  // Pumps until no photo is queued or running and no folder is walked
  // (and, when `withOutcome`, the run's outcome is shown): false when
  // `timeout` passed first.
  bool waitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(60),
                     bool withOutcome = false) const;

 private:
  toolkit::testkit::RenderTester& tester_;
};

}  // namespace harness
