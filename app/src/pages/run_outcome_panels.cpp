#include "app/src/pages/run_outcome_panels.h"

#include <QFileInfo>

#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/zr_text_button.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/text.h"

using toolkit::WidgetRef;

namespace {

// The drop zone's own size: the panels that stand in for it take its place
// without moving anything around them.
constexpr double kZoneWidth = 560;
constexpr double kZoneHeight = 356;
// Failed photos listed at most; "Copy list" copies them all.
constexpr int kListedFailures = 10;

WidgetRef text(const QString& value, toolkit::TextStyle style = {}, bool wrap = true) {
  return std::make_shared<toolkit::Text>(value,
                                         toolkit::TextOptions{.style = style, .softWrap = wrap});
}

WidgetRef gap(double width, double height) {
  return std::make_shared<toolkit::SizedBox>(width, height);
}

WidgetRef row(std::vector<WidgetRef> children,
              toolkit::MainAxisAlignment alignment = toolkit::MainAxisAlignment::center) {
  return std::make_shared<toolkit::Row>(
      std::move(children),
      toolkit::FlexOptions{.mainAxisAlignment = alignment,
                           .crossAxisAlignment = toolkit::CrossAxisAlignment::center,
                           .mainAxisSize = toolkit::MainAxisSize::min});
}

WidgetRef zoneSizedPanel(const toolkit::ColorScheme& colors, WidgetRef child) {
  toolkit::BoxDecoration decoration;
  decoration.color = colors.surfaceContainerHigh;
  decoration.borderRadius = toolkit::BorderRadius::circular(10);
  return std::make_shared<toolkit::Container>(
      toolkit::ContainerOptions{.padding = toolkit::EdgeInsets::all(20),
                                .decoration = decoration,
                                .width = kZoneWidth,
                                .height = kZoneHeight},
      std::move(child));
}

// The line under the drop zone: an icon, a text, buttons; as tall as a button.
WidgetRef underZone(std::vector<WidgetRef> children) {
  return std::make_shared<toolkit::SizedBox>(
      kZoneWidth + 80, 36.0, std::make_shared<toolkit::Center>(row(std::move(children))));
}

}  // namespace

namespace RunOutcomePanels {

WidgetRef outcomeLine(const toolkit::ColorScheme& colors, const RunReport& report,
                      std::function<void()> onOpenFolder, std::function<void()> onShowFailures) {
  const bool allDone = report.photos > 0 && report.done == report.photos;
  const toolkit::Color tone = allDone ? colors.primary : colors.error;
  std::vector<WidgetRef> children{
      std::make_shared<ZRIcon>(allDone ? ZRIcons::check : ZRIcons::imageFailed,
                               ZRIconOptions{.color = tone, .size = 18}),
      gap(8, 0), text(report.summary(), {.color = colors.onSurface}, false)};
  if (!report.resultFolders.isEmpty() && onOpenFolder) {
    children.push_back(gap(8, 0));
    children.push_back(std::make_shared<ZRTextButton>(QStringLiteral("Open folder"), onOpenFolder));
  }
  if (!report.failures.empty() && onShowFailures) {
    children.push_back(
        std::make_shared<ZRTextButton>(QStringLiteral("Show failures"), onShowFailures, true));
  }
  return underZone(std::move(children));
}

WidgetRef fetchingLine(const toolkit::ColorScheme& colors, const QString& model) {
  return underZone({std::make_shared<ZRIcon>(ZRIcons::fileDownload,
                                             ZRIconOptions{.color = colors.primary, .size = 18}),
                    gap(8, 0),
                    text(QStringLiteral("Fetching the model ") + model +
                             QStringLiteral(" with the first photo; the others wait for it…"),
                         {.color = colors.onSurface}, false)});
}

WidgetRef failureList(const toolkit::ColorScheme& colors, const RunReport& report,
                      std::function<void()> onCopy, std::function<void()> onClose) {
  const int failed = static_cast<int>(report.failures.size());
  std::vector<WidgetRef> lines{
      text(QString::number(failed) +
               (failed == 1 ? QStringLiteral(" photo failed") : QStringLiteral(" photos failed")),
           {.color = colors.onSurface, .fontSize = 16, .fontWeight = toolkit::FontWeight::w600}),
      gap(0, 10)};
  for (int at = 0; at < failed && at < kListedFailures; ++at) {
    const BatchFailure& failure = report.failures[static_cast<std::size_t>(at)];
    lines.push_back(std::make_shared<toolkit::Padding>(
        toolkit::EdgeInsets::only(0, 0, 0, 6),
        text(QFileInfo(failure.path).fileName() + QStringLiteral(": ") + failure.reason,
             {.color = colors.onSurface}, false)));
  }
  if (failed > kListedFailures) {
    lines.push_back(text(QStringLiteral("…and ") + QString::number(failed - kListedFailures) +
                             QStringLiteral(" more: \"Copy list\" copies them all."),
                         {.color = colors.onSurfaceVariant}));
  }
  if (report.leftOut > 0) {
    lines.push_back(gap(0, 6));
    lines.push_back(text(QStringLiteral("Besides: ") + report.leftOutText(),
                         {.color = colors.onSurfaceVariant}));
  }
  auto list = std::make_shared<toolkit::Column>(
      std::move(lines),
      toolkit::FlexOptions{.crossAxisAlignment = toolkit::CrossAxisAlignment::start});
  auto buttons =
      row({std::make_shared<ZRTextButton>(QStringLiteral("Copy list"), std::move(onCopy), true),
           gap(8, 0), std::make_shared<ZRTextButton>(QStringLiteral("Close"), std::move(onClose))},
          toolkit::MainAxisAlignment::end);
  return zoneSizedPanel(
      colors,
      std::make_shared<toolkit::Column>(
          std::vector<WidgetRef>{std::make_shared<toolkit::Expanded>(list), buttons},
          toolkit::FlexOptions{.crossAxisAlignment = toolkit::CrossAxisAlignment::stretch}));
}

WidgetRef quitQuestion(const toolkit::ColorScheme& colors, int running, bool stopping,
                       std::function<void()> onKeepWorking, std::function<void()> onStopAndQuit) {
  const QString question = running == 1 ? QStringLiteral("1 photo is still being processed.")
                                        : QString::number(running) +
                                              QStringLiteral(" photos are still being processed.");
  WidgetRef answer = stopping
                         ? text(QStringLiteral("Stopping…"), {.color = colors.onSurfaceVariant})
                         : row({std::make_shared<ZRTextButton>(QStringLiteral("Keep working"),
                                                               std::move(onKeepWorking), true),
                                gap(16, 0),
                                std::make_shared<ZRTextButton>(QStringLiteral("Stop and quit"),
                                                               std::move(onStopAndQuit))});
  return zoneSizedPanel(
      colors,
      std::make_shared<toolkit::Center>(std::make_shared<toolkit::Column>(
          std::vector<WidgetRef>{text(question, {.color = colors.onSurface, .fontSize = 18}, false),
                                 gap(0, 20), std::move(answer)},
          toolkit::FlexOptions{.mainAxisSize = toolkit::MainAxisSize::min})));
}

}  // namespace RunOutcomePanels
