#include "app/src/pages/run_outcome_panels.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "app/widgets/icons/zr_icon.h"
#include "app/widgets/zr_text_button.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/scroll_view.h"
#include "toolkit/material/text.h"

using toolkit::WidgetRef;

namespace {

// The drop zone's own size: the panels that stand in for it take its place
// without moving anything around them.
constexpr double kZoneWidth = 560;
constexpr double kZoneHeight = 356;
// One failed photo's line in the list, logical pixels, and the lines the list
// shows at once: whole lines, none cut by its edge, in the panel's height.
constexpr double kFailureLine = 24;
constexpr int kShownFailures = 8;
constexpr double kListPadding = 2;
// A failed photo's entry wraps onto as many lines as its longest reason
// needs, up to this many, each this tall (the body text's line), within the
// list's width.
constexpr int kMostReasonLines = 6;
constexpr double kReasonLine = 20;
constexpr double kListTextWidth = kZoneWidth - 2 * 20 - 2 * 4 - 14;

// The lines the longest entry takes, wrapped at the list's width, in the
// body text's font (14 pixels).
int linesOfLongest(const std::vector<BatchFailure>& failures) {
  QFont font;
  font.setPixelSize(14);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.25);
  const QFontMetricsF metrics(font);
  int lines = 1;
  for (const BatchFailure& failure : failures) {
    const QString entry =
        QFileInfo(failure.path).fileName() + QStringLiteral(": ") + failure.reason;
    // Word wrapping leaves the end of a line empty: a line holds less.
    const double advance = metrics.horizontalAdvance(entry);
    if (advance <= kListTextWidth) continue;
    lines = std::max(lines, static_cast<int>(std::ceil(advance / (kListTextWidth * 0.85))));
    if (lines >= kMostReasonLines) return kMostReasonLines;
  }
  return lines;
}

// With `wrap` false the text stays on one line, as needed where the height is fixed to a single
// line.
WidgetRef text(const QString& value, toolkit::TextStyle style = {}, bool wrap = true) {
  return std::make_shared<toolkit::Text>(value,
                                         toolkit::TextOptions{.style = style, .softWrap = wrap});
}

// An empty box used as spacing: the size along the parent's direction sets the distance, and the
// other is 0.
WidgetRef gap(double width, double height) {
  return std::make_shared<toolkit::SizedBox>(width, height);
}

// Takes only its children's width unless the parent forces more on it. `alignment` therefore shows
// only in a stretched place, such as the column in failureList, where it moves the buttons to the
// right end.
WidgetRef row(std::vector<WidgetRef> children,
              toolkit::MainAxisAlignment alignment = toolkit::MainAxisAlignment::center) {
  return std::make_shared<toolkit::Row>(
      std::move(children),
      toolkit::FlexOptions{.mainAxisAlignment = alignment,
                           .crossAxisAlignment = toolkit::CrossAxisAlignment::center,
                           .mainAxisSize = toolkit::MainAxisSize::min});
}

// The line under the drop zone, as tall as a button: an icon, then a text
// that takes the room its buttons leave and wraps onto a second line when it
// needs to, then the buttons, whole whatever the text.
WidgetRef underZone(ZRIcons icon, toolkit::Color tone, WidgetRef text,
                    std::vector<WidgetRef> buttons = {}) {
  std::vector<WidgetRef> children{
      std::make_shared<ZRIcon>(icon, ZRIconOptions{.color = tone, .size = 18}), gap(8, 0),
      std::make_shared<toolkit::Expanded>(std::move(text))};
  // Moved in one by one after the text, since a braced vector could only copy them.
  for (WidgetRef& button : buttons) children.push_back(std::move(button));
  // 560 + 120 = 680 wide: the line reaches beyond the zone above it, to leave the text room beside
  // up to three buttons.
  return std::make_shared<toolkit::SizedBox>(
      kZoneWidth + 120, 36.0,
      std::make_shared<toolkit::Row>(
          std::move(children),
          toolkit::FlexOptions{.crossAxisAlignment = toolkit::CrossAxisAlignment::center}));
}

// The line's buttons come and go: each keeps its own element (and its
// widget, which may have the focus), found by its label.
toolkit::KeyRef labelKey(const QString& label) {
  // The label is the whole key, so two buttons in one line must not share a label.
  return toolkit::valueKey(label);
}

// The line's text: smaller than the body's, so that two lines fit its height.
WidgetRef lineText(const toolkit::ColorScheme& colors, const QString& value) {
  return text(value, {.color = colors.onSurface, .fontSize = 13});
}

}  // namespace

namespace RunOutcomePanels {

// The frame has a fixed size whatever `child` holds, so longer content must scroll or shrink
// inside it. ResultsPanel uses it too, with a padding of its own.
WidgetRef zoneSizedPanel(const toolkit::ColorScheme& colors, WidgetRef child, double padding) {
  toolkit::BoxDecoration decoration;
  decoration.color = colors.surfaceContainerHigh;
  decoration.borderRadius = toolkit::BorderRadius::circular(10);
  return std::make_shared<toolkit::Container>(
      toolkit::ContainerOptions{.padding = toolkit::EdgeInsets::all(padding),
                                .decoration = decoration,
                                .width = kZoneWidth,
                                .height = kZoneHeight},
      std::move(child));
}

// Each button needs its handler, and the first two also need something to act on: a result folder,
// or a failure. A caller hides a button by passing an empty function.
WidgetRef outcomeLine(const toolkit::ColorScheme& colors, const RunReport& report,
                      std::function<void()> onOpenFolder, std::function<void()> onShowFailures,
                      std::function<void()> onShowResults) {
  // A run of no photos must not pass as a success, although 0 == 0. So 5 done of 5 gives the check
  // mark, while 4 of 5, or 0 of 0, gives the failure icon in the error colour. Paths left out of
  // the run don't count here.
  const bool allDone = report.photos > 0 && report.done == report.photos;
  std::vector<WidgetRef> buttons;
  if (!report.resultFolders.isEmpty() && onOpenFolder) {
    buttons.push_back(gap(8, 0));
    buttons.push_back(std::make_shared<ZRTextButton>(QStringLiteral("Open folder"), onOpenFolder,
                                                     false,
                                                     labelKey(QStringLiteral("Open folder"))));
  }
  if (!report.failures.empty() && onShowFailures) {
    buttons.push_back(std::make_shared<ZRTextButton>(QStringLiteral("Show failures"),
                                                     onShowFailures, true,
                                                     labelKey(QStringLiteral("Show failures"))));
  }
  // The report isn't asked here: whether there are results to show is for the caller to tell, by
  // the handler.
  if (onShowResults) {
    buttons.push_back(std::make_shared<ZRTextButton>(QStringLiteral("Show results"),
                                                     std::move(onShowResults), false,
                                                     labelKey(QStringLiteral("Show results"))));
  }
  return underZone(allDone ? ZRIcons::check : ZRIcons::imageFailed,
                   allDone ? colors.primary : colors.error, lineText(colors, report.outcomeText()),
                   std::move(buttons));
}

WidgetRef stopButton(std::function<void()> onStop) {
  return std::make_shared<ZRTextButton>(QStringLiteral("Stop"), std::move(onStop), false,
                                        labelKey(QStringLiteral("Stop")));
}

WidgetRef runningLine(const toolkit::ColorScheme& colors, std::function<void()> onShowResults,
                      std::function<void()> onStop, const QString& note) {
  std::vector<WidgetRef> buttons;
  if (onShowResults) {
    buttons.push_back(std::make_shared<ZRTextButton>(QStringLiteral("Show results"),
                                                     std::move(onShowResults), false,
                                                     labelKey(QStringLiteral("Show results"))));
  }
  QString says = QStringLiteral("Stopping…");
  if (onStop) {
    says = QStringLiteral("Results show as photos are done.");
    if (!buttons.empty()) buttons.push_back(gap(8, 0));
    buttons.push_back(stopButton(std::move(onStop)));
  }
  if (!note.isEmpty()) says = note;
  return underZone(ZRIcons::hourglass, colors.primary, lineText(colors, says), std::move(buttons));
}

WidgetRef fetchingLine(const toolkit::ColorScheme& colors, const QString& model,
                       std::function<void()> onStop) {
  std::vector<WidgetRef> buttons;
  if (onStop) buttons.push_back(stopButton(std::move(onStop)));
  return underZone(
      ZRIcons::fileDownload, colors.primary,
      lineText(colors, QStringLiteral("Fetching the model ") + model +
                           QStringLiteral(" with the first photo; the others wait for it…")),
      std::move(buttons));
}

WidgetRef failureList(const toolkit::ColorScheme& colors, const RunReport& report,
                      std::function<void()> onCopy, std::function<void()> onClose) {
  const int failed = static_cast<int>(report.failures.size());
  std::vector<WidgetRef> lines{
      text(QString::number(failed) +
               (failed == 1 ? QStringLiteral(" photo failed") : QStringLiteral(" photos failed")),
           {.color = colors.onSurface, .fontSize = 16, .fontWeight = toolkit::FontWeight::w600}),
      gap(0, 10)};
  // Every failed photo, in a list that builds only the lines in view, each
  // reason whole, wrapped.
  const std::vector<BatchFailure>& failures = report.failures;
  const toolkit::Color lineColor = colors.onSurface;
  const int reasonLines = linesOfLongest(failures);
  const bool wrapped = reasonLines > 1;
  const double entryHeight = wrapped ? reasonLines * kReasonLine + 4 : kFailureLine;
  const int shown =
      std::max(1, std::min(failed, static_cast<int>(kShownFailures * kFailureLine / entryHeight)));
  const double listHeight = shown * entryHeight + 2 * kListPadding;
  lines.push_back(std::make_shared<toolkit::SizedBox>(
      std::nullopt, listHeight,
      std::make_shared<toolkit::ScrollView>(toolkit::ScrollViewOptions{
          .itemCount = failed,
          .itemBuilder = [failures, lineColor, wrapped](toolkit::BuildContext&,
                                                        int at) -> WidgetRef {
            const BatchFailure& failure = failures[static_cast<std::size_t>(at)];
            return text(QFileInfo(failure.path).fileName() + QStringLiteral(": ") + failure.reason,
                        {.color = lineColor}, wrapped);
          },
          .itemExtent = entryHeight,
          // Clear of the ring the list shows while it has the keyboard focus.
          .padding = toolkit::EdgeInsets::symmetric(kListPadding, 4)})));
  if (!report.leftOut.isEmpty()) {
    lines.push_back(gap(0, 6));
    lines.push_back(text(QStringLiteral("Besides: ") + report.leftOutText(),
                         {.color = colors.onSurfaceVariant}));
  }
  auto list = std::make_shared<toolkit::Column>(
      std::move(lines),
      toolkit::FlexOptions{.crossAxisAlignment = toolkit::CrossAxisAlignment::stretch});
  auto buttons =
      row({std::make_shared<ZRTextButton>(QStringLiteral("Copy list"), std::move(onCopy), true),
           gap(8, 0), std::make_shared<ZRTextButton>(QStringLiteral("Close"), std::move(onClose))},
          toolkit::MainAxisAlignment::end);
  return zoneSizedPanel(
      colors,
      std::make_shared<toolkit::Column>(
          std::vector<WidgetRef>{std::make_shared<toolkit::Expanded>(list), gap(0, 8), buttons},
          toolkit::FlexOptions{.crossAxisAlignment = toolkit::CrossAxisAlignment::stretch}));
}

// Shows the question with its two answers, or, once `stopping` is set, the question with a note in
// their place. `running` is put into words as given, with the singular for exactly 1.
WidgetRef quitQuestion(const toolkit::ColorScheme& colors, int running, bool stopping,
                       std::function<void()> onKeepWorking, std::function<void()> onStopAndQuit) {
  const QString question = running == 1 ? QStringLiteral("1 photo is still being processed.")
                                        : QString::number(running) +
                                              QStringLiteral(" photos are still being processed.");
  // With the buttons gone while the run winds down, the question can't be answered a second time.
  // Only the chosen branch is evaluated, so the callbacks are moved from just when the buttons are
  // built.
  WidgetRef answer = stopping
                         ? text(QStringLiteral("Stopping…"), {.color = colors.onSurfaceVariant})
                         : row({std::make_shared<ZRTextButton>(QStringLiteral("Keep working"),
                                                               std::move(onKeepWorking), true),
                                gap(16, 0),
                                std::make_shared<ZRTextButton>(QStringLiteral("Stop and quit"),
                                                               std::move(onStopAndQuit))});
  // The column shrinks to its content so that Center can place it in the middle; at full height it
  // would start at the panel's top.
  return zoneSizedPanel(
      colors,
      std::make_shared<toolkit::Center>(std::make_shared<toolkit::Column>(
          std::vector<WidgetRef>{text(question, {.color = colors.onSurface, .fontSize = 18}, false),
                                 gap(0, 20), std::move(answer)},
          toolkit::FlexOptions{.mainAxisSize = toolkit::MainAxisSize::min})));
}

}  // namespace RunOutcomePanels
