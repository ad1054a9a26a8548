// What one change of a status text costs on a working page (app bar, framed
// drop-down, drop zone with a 320 px SVG drawing, status text): the page is
// rebuilt from the top as a page state's setState does, a frame runs, the
// layouts settle and the window is painted. Counted over the frames: paint
// events delivered to the page's widgets, the part of the view they cover,
// layout requests, and the time per change. A frame that changes nothing is
// measured the same way as the baseline. Every QWidget from the text up to
// the nearest opaque one receives a paint event for the text's rectangle,
// also those that draw nothing (layout boxes); the breakdown line shows them.
//
//   build/bench/repaint_bench [changes]

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QPaintEvent>
#include <QRegion>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "examples/process_like_page.h"
#include "toolkit/foundation/application.h"
#include "toolkit/foundation/type_name.h"
#include "toolkit/material/material_app.h"
#include "toolkit/qt/widget_view.h"
#include "toolkit/widgets/value_listenable_builder.h"

namespace {

using namespace toolkit;

// Counts what reaches the widgets of one view.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget* view) : view_(view) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }

  void reset() {
    byClass_.clear();
    paints_ = 0;
    layouts_ = 0;
    area_ = QRegion();
  }
  int paints() const { return paints_; }
  int layouts() const { return layouts_; }
  // Paint events since reset(), by the receiver's class.
  const QMap<QString, int>& byClass() const { return byClass_; }
  // The part of the view covered by the paint events since reset(), in square pixels.
  double area() const {
    double sum = 0;
    for (const QRect& r : area_) sum += static_cast<double>(r.width()) * r.height();
    return sum;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != view_ && !view_->isAncestorOf(widget))) return false;
    if (event->type() == QEvent::Paint) {
      ++paints_;
      ++byClass_[plainTypeName(typeid(*widget))];
      const QPoint offset = widget->mapTo(view_, QPoint(0, 0));
      area_ += static_cast<QPaintEvent*>(event)->region().translated(offset) & view_->rect();
    } else if (event->type() == QEvent::LayoutRequest) {
      ++layouts_;
    }
    return false;
  }

 private:
  QWidget* view_;
  int paints_ = 0;
  int layouts_ = 0;
  QRegion area_;
  QMap<QString, int> byClass_;
};

// The frame after a change: rebuild and placement, the posted layout
// requests, then the window's pending paint, at once.
void settle(QWidget& window) {
  WidgetView::flushFrame();
  for (int i = 0; i < 3; ++i) QApplication::sendPostedEvents();
  QEvent paint(QEvent::UpdateRequest);
  QApplication::sendEvent(&window, &paint);
  QApplication::processEvents();
}

struct Figures {
  double paintsPerFrame;
  double areaPercent;
  double layoutsPerFrame;
  double msPerFrame;
};

template <typename Change>
Figures measure(WidgetView& view, PaintCounter& counter, int frames, Change change) {
  double paints = 0, area = 0, layouts = 0;
  QElapsedTimer timer;
  qint64 nanos = 0;
  const double viewArea = static_cast<double>(view.width()) * view.height();
  for (int i = 0; i < frames; ++i) {
    counter.reset();
    timer.start();
    change(i);
    settle(view);
    nanos += timer.nsecsElapsed();
    paints += counter.paints();
    layouts += counter.layouts();
    area += counter.area() / viewArea * 100.0;
  }
  return {paints / frames, area / frames, layouts / frames, nanos / 1e6 / frames};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application application(argc, argv);
  const int changes = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;

  ValueNotifier<int> remaining(changes + 1);
  WidgetView view;
  view.resize(900, 680);
  view.setRoot(std::make_shared<MaterialApp>(MaterialAppOptions{
      .themeMode = ThemeMode::light,
      .themeAnimationDurationMs = 0,
      .home = std::make_shared<ValueListenableBuilder<int>>(
          &remaining, [](BuildContext& context, const int& count, const WidgetRef&) {
            return examples::processLikePage(
                context, examples::ProcessLikePageOptions{.remaining = count,
                                                          .onModelChanged = [](const QString&) {}});
          })}));
  view.show();
  for (int i = 0; i < 5; ++i) settle(view);

  PaintCounter counter(&view);
  const Figures idle = measure(view, counter, std::min(changes, 200), [](int) {});
  const Figures text =
      measure(view, counter, changes, [&](int i) { remaining.setValue(changes - i); });

  std::printf("%-34s %12s %12s %12s %12s\n", "per frame", "paint events", "area %", "layout req.",
              "ms");
  std::printf("%-34s %12.2f %12.2f %12.2f %12.3f\n", "baseline: frame without a change",
              idle.paintsPerFrame, idle.areaPercent, idle.layoutsPerFrame, idle.msPerFrame);
  std::printf("%-34s %12.2f %12.2f %12.2f %12.3f\n", "status text changed", text.paintsPerFrame,
              text.areaPercent, text.layoutsPerFrame, text.msPerFrame);
  // Where the paint events of the last change went: the text and its
  // ancestors up to the nearest opaque one.
  remaining.setValue(8);
  settle(view);
  counter.reset();
  remaining.setValue(7);
  settle(view);
  std::printf("paint events of one change, by receiver:");
  for (auto it = counter.byClass().begin(); it != counter.byClass().end(); ++it) {
    std::printf(" %s %d", qPrintable(it.key()), it.value());
  }
  std::printf("\n");
  std::printf("targets (<= 3 paint events, <= 10 %% of the view): %s\n",
              text.paintsPerFrame <= 3 && text.areaPercent <= 10 ? "met" : "MISSED");
  std::printf("text change: paint events per frame %.2f, repainted area %% %.2f\n",
              text.paintsPerFrame, text.areaPercent);
  view.clearRoot();
  return 0;
}
