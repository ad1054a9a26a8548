// One frame of the theme animation on a page of about 50 widgets: the lerp of
// the two descriptions, the rebuild of everything that depends on the theme,
// and the property updates of the QWidgets. Printed next to two baselines
// measured in the same process: the lerp alone and a frame with nothing to do.
//
//   build/bench/render_bench [frames]

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "toolkit/foundation/application.h"
#include "toolkit/foundation/binding.h"
#include "toolkit/material/animated_theme.h"
#include "toolkit/material/app_bar.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/text.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/widget_view.h"
#include "toolkit/widgets/builder.h"

namespace {

using namespace toolkit;
using Clock = std::chrono::steady_clock;

// 10 rows of a coloured box, a text and a padded text: about 50 widgets that
// all read the theme.
WidgetRef page() {
  return std::make_shared<Builder>([](BuildContext& context) -> WidgetRef {
    const ThemeData& theme = Theme::of(context);
    std::vector<WidgetRef> rows;
    for (int i = 0; i < 10; ++i) {
      rows.push_back(std::make_shared<Row>(std::vector<WidgetRef>{
          std::make_shared<Container>(ContainerOptions{
              .color = theme.colorScheme.primaryContainer, .width = 24.0, .height = 24.0}),
          std::make_shared<Text>(QStringLiteral("Row %1").arg(i)),
          std::make_shared<Padding>(
              EdgeInsets::all(4),
              std::make_shared<Text>(QStringLiteral("detail"),
                                     TextOptions{.style = theme.textTheme.bodySmall}))}));
    }
    return std::make_shared<Scaffold>(ScaffoldOptions{
        .appBar = std::make_shared<AppBar>(
            AppBarOptions{.title = std::make_shared<Text>(QStringLiteral("Bench"))}),
        .body = std::make_shared<Column>(rows)});
  });
}

WidgetRef app(ThemeMode mode) {
  return std::make_shared<MaterialApp>(
      MaterialAppOptions{.themeMode = mode, .themeAnimationDurationMs = 5000, .home = page()});
}

double medianMs(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

double timeMs(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  Application application(argc, argv);
  const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 200;
  Binding& binding = Binding::instance();

  WidgetView view;
  view.resize(700, 560);
  view.show();
  view.setRoot(app(ThemeMode::light));
  WidgetView::flushFrame();
  QApplication::processEvents();

  // Start a long animation (so every measured frame is mid-way) and time frames.
  view.setRoot(app(ThemeMode::dark));
  WidgetView::flushFrame();
  // Frames a couple of milliseconds apart on the frame clock, so that each
  // one shows a new blend (as at 60 frames per second, only faster).
  const auto nextTick = [&] {
    const qint64 from = binding.now();
    while (binding.now() < from + 2) {
    }
  };
  std::vector<double> animated;
  std::vector<double> animatedAndPainted;
  for (int i = 0; i < frames; ++i) {
    nextTick();
    animated.push_back(timeMs([&] { binding.handleFrame(); }));
    nextTick();
    animatedAndPainted.push_back(timeMs([&] {
      binding.handleFrame();
      view.repaint();
    }));
  }

  const ThemeData light = ThemeData::light();
  const ThemeData dark = ThemeData::dark();
  std::vector<double> lerpOnly;
  for (int i = 0; i < frames; ++i) {
    lerpOnly.push_back(timeMs([&] {
      volatile bool same = ThemeData::lerp(light, dark, 0.5).useMaterial3;
      (void)same;
    }));
  }
  view.setRoot(app(ThemeMode::dark));
  QApplication::processEvents();
  std::vector<double> idle;
  for (int i = 0; i < frames; ++i) idle.push_back(timeMs([&] { binding.handleFrame(); }));

  const double frame = medianMs(animated);
  std::printf("%-44s %10s %10s\n", "median over frames", "ms", "ratio");
  std::printf("%-44s %10.3f %10s\n", "theme animation frame (lerp+rebuild+sync)", frame, "1.00x");
  std::printf("%-44s %10.3f %9.2fx\n", "the same frame, then painted", medianMs(animatedAndPainted),
              medianMs(animatedAndPainted) / frame);
  std::printf("%-44s %10.3f %9.2fx\n", "baseline: description lerp alone", medianMs(lerpOnly),
              frame / medianMs(lerpOnly));
  std::printf("%-44s %10.3f %9.2fx\n", "baseline: idle frame", medianMs(idle),
              frame / std::max(1e-6, medianMs(idle)));
  std::printf("target: under 4 ms per animation frame: %s\n", frame < 4.0 ? "met" : "MISSED");
  view.clearRoot();
  return 0;
}
