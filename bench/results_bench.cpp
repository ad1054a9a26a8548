// The results grid under load: 1,000 results fed to the working screen the
// way a run hands over its collected photos (no tool runs), each a hard link
// to one of four distinct 1600 x 1200 RGBA cut-outs, with the grid shown in
// the 700 x 560 window at scale 1.
//
//   results grid stall ms               the largest lateness of a 0 ms timer
//                                       re-armed on the main thread, from the
//                                       first result until every thumbnail is in
//   results grid scroll frame p95 ms    the 95th percentile of the frames while
//                                       the wheel scrolls the grid from the
//                                       first tile to the last (rebuild,
//                                       layout and paint)
//   results grid memory MB              resident memory with all of them in the
//                                       grid, less the same window idle before
//
//   build/bench/results_bench [--results N]
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/src/pages/process_page.h"
#include "harness/working_screen_harness.h"
#include "toolkit/foundation/application.h"
#include "toolkit/material/scroll_view.h"
#include "toolkit/qt/scroll_view_widget.h"
#include "toolkit/qt/widget_view.h"
#include "toolkit/testing/event_loop.h"
#include "toolkit/testing/render_tester.h"

namespace {

using Clock = std::chrono::steady_clock;
using toolkit::testkit::RenderTester;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double residentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
  }
  return 0;
}

// Four cut-outs unlike each other: subjects of different sizes and shapes
// (one keeps almost nothing, one removes almost nothing).
QStringList distinctCutouts(const QString& folder) {
  QStringList paths;
  const double shares[] = {0.5, 0.005, 0.99, 0.3};
  for (int at = 0; at < 4; ++at) {
    QImage image(1600, 1200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(at * 80, 180, 200));
    painter.setPen(Qt::NoPen);
    const double share = shares[at];
    painter.drawRect(QRectF(0, 0, 1600 * share, 1200));
    painter.end();
    const QString path = folder + QStringLiteral("/cut-%1.png").arg(at);
    if (!image.save(path, "PNG")) {
      std::fprintf(stderr, "results_bench: cannot write %s\n", qPrintable(path));
      std::exit(1);
    }
    paths << path;
  }
  return paths;
}

QString hardLink(const QString& target, const QString& path) {
  if (::link(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) != 0) {
    std::fprintf(stderr, "results_bench: cannot link %s\n", qPrintable(path));
    std::exit(1);
  }
  return path;
}

// A 0 ms timer re-armed on the main thread: each tick's lateness after the
// last is a stall.
class GapWatch {
 public:
  GapWatch() {
    tick_.setInterval(0);
    QObject::connect(&tick_, &QTimer::timeout, [this] {
      const Clock::time_point now = Clock::now();
      maxGapMs = std::max(maxGapMs, msBetween(last_, now));
      last_ = now;
    });
  }
  void start() {
    last_ = Clock::now();
    tick_.start();
  }
  void stop() { tick_.stop(); }
  double maxGapMs = 0;

 private:
  QTimer tick_;
  Clock::time_point last_;
};

bool allThumbnailsIn(ProcessPageState& page) {
  for (int at = 0; at < page.results.count(); ++at) {
    if (!page.results.at(at).cutoutRead()) return false;
  }
  return true;
}

// The frame after a change, painted at once, as the window system would.
void settle(QWidget& window) {
  toolkit::WidgetView::flushFrame();
  for (int i = 0; i < 3; ++i) QApplication::sendPostedEvents();
  QEvent paint(QEvent::UpdateRequest);
  QApplication::sendEvent(&window, &paint);
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  toolkit::Application application(argc, argv);
  int count = 1000;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QStringLiteral("--results")) count = std::max(1, args[i + 1].toInt());
  }

  QTemporaryDir work;
  const QStringList cutouts = distinctCutouts(work.path());
  const QString photo = work.filePath(QStringLiteral("photo.jpg"));
  {
    QImage small(64, 48, QImage::Format_RGB32);
    small.fill(Qt::gray);
    small.save(photo, "JPEG");
  }
  QDir(work.path()).mkdir(QStringLiteral("photos"));
  QDir(work.path()).mkdir(QStringLiteral("isnet-general-use"));
  std::vector<PhotoOutcome> outcomes;
  outcomes.reserve(static_cast<std::size_t>(count));
  for (int at = 0; at < count; ++at) {
    const QString name = QStringLiteral("photo %1").arg(at, 4, 10, QLatin1Char('0'));
    outcomes.push_back(PhotoOutcome::done(
        toolkit::File(hardLink(
            photo, work.filePath(QStringLiteral("photos/") + name + QStringLiteral(".jpg")))),
        toolkit::File(hardLink(
            cutouts[at % cutouts.size()],
            work.filePath(QStringLiteral("isnet-general-use/") + name + QStringLiteral(".png"))))));
  }

  RenderTester tester;
  tester.pumpWidget(harness::workingScreen());
  tester.window().show();
  tester.pump();
  ProcessPageState& page = tester.stateOfType<ProcessPageState>();
  page.ON_ShowResults(true);
  for (int i = 0; i < 10; ++i) settle(tester.window());
  toolkit::testkit::runEventsUntil([] { return false; }, std::chrono::milliseconds(500));
  const double idleMb = residentMb();
  // What the machine alone costs the same timer, on the idle window.
  GapWatch idleWatch;
  idleWatch.start();
  toolkit::testkit::runEventsUntil([] { return false; }, std::chrono::seconds(3));
  idleWatch.stop();

  // 1. The results arrive, one per turn of the loop, while the grid shows.
  page.results.startRun();
  GapWatch watch;
  std::size_t fed = 0;
  QTimer feeder;
  feeder.setInterval(0);
  QObject::connect(&feeder, &QTimer::timeout, [&] {
    if (fed < outcomes.size()) {
      const auto place = static_cast<qsizetype>(fed);
      page.ON_ResultCollected(outcomes[fed++], QStringLiteral("isnet-general-use"), place);
    }
  });
  const auto start = Clock::now();
  watch.start();
  feeder.start();
  const bool done = toolkit::testkit::runEventsUntil(
      [&] {
        tester.pump();
        return fed == outcomes.size() && allThumbnailsIn(page);
      },
      std::chrono::minutes(20));
  watch.stop();
  feeder.stop();
  if (!done) {
    std::fprintf(stderr, "results_bench: the thumbnails did not all come\n");
    return 1;
  }
  const double arrivalMs = msBetween(start, Clock::now());

  // 2. The wheel scrolls the grid from the first tile to the last.
  auto& grid = static_cast<toolkit::ScrollViewWidget&>(
      *RenderTester::qwidgetOf(tester.elementOfType<toolkit::ScrollView>()));
  std::vector<double> frames;
  QElapsedTimer timer;
  const QPointF inside = QPointF(grid.rect().center());
  while (grid.offset() < grid.maxOffset()) {
    timer.start();
    QWheelEvent wheel(inside, grid.mapToGlobal(inside), QPoint(0, -60), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const double before = grid.offset();
    QApplication::sendEvent(&grid, &wheel);
    settle(tester.window());
    frames.push_back(timer.nsecsElapsed() / 1e6);
    if (grid.offset() <= before) break;  // the wheel no longer moves it
  }
  std::sort(frames.begin(), frames.end());
  const double p95 = frames.empty() ? 0 : frames[frames.size() * 95 / 100];

  // 3. Memory, every result in the grid.
  toolkit::testkit::runEventsUntil([] { return false; }, std::chrono::milliseconds(500));
  const double fullMb = residentMb();

  std::printf(
      "%d results: all thumbnails in %.0f ms; %zu scroll frames, longest %.2f ms; "
      "resident %.1f MB idle, %.1f MB with the results\n",
      count, arrivalMs, frames.size(), frames.empty() ? 0 : frames.back(), idleMb, fullMb);
  std::printf("stall baseline, the same timer on the idle window for 3 s: largest gap %.1f ms\n",
              idleWatch.maxGapMs);
  std::printf("results grid stall ms: %.1f\n", watch.maxGapMs);
  std::printf("results grid scroll frame p95 ms: %.1f\n", p95);
  std::printf("results grid memory MB: %.1f\n", fullMb - idleMb);
  tester.view().clearRoot();
  return 0;
}
