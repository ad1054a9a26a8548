#pragma once

#include <functional>

#include "app/src/pages/run_report.h"
#include "toolkit/material/color_scheme.h"
#include "toolkit/widgets/element.h"

// What the working screen shows about its runs, built by the page from its
// state. Each callback is the page's handler; absent ones leave their button out.
namespace RunOutcomePanels {

// A panel in the drop zone's place and of its size, `padding` inside.
toolkit::WidgetRef zoneSizedPanel(const toolkit::ColorScheme& colors, toolkit::WidgetRef child,
                                  double padding = 20);

// The line under the drop zone after a run: its summary, "Open folder",
// when photos failed "Show failures", and "Show results".
toolkit::WidgetRef outcomeLine(const toolkit::ColorScheme& colors, const RunReport& report,
                               std::function<void()> onOpenFolder,
                               std::function<void()> onShowFailures,
                               std::function<void()> onShowResults = {});

// The line under the drop zone while a run or a folder walk is busy: "Stop"
// and, when results can be looked at, "Show results". Without onStop (a stop
// under way) it says "Stopping…". A `note` (why a drop was refused) takes the
// place of its text.
toolkit::WidgetRef runningLine(const toolkit::ColorScheme& colors,
                               std::function<void()> onShowResults, std::function<void()> onStop,
                               const QString& note = {});

// The line under the drop zone while the run's first photo fetches the
// model, with "Stop" as runningLine has it.
toolkit::WidgetRef fetchingLine(const toolkit::ColorScheme& colors, const QString& model,
                                std::function<void()> onStop = {});

// In place of the drop zone: each failed photo and its reason, "Copy list"
// and "Close".
toolkit::WidgetRef failureList(const toolkit::ColorScheme& colors, const RunReport& report,
                               std::function<void()> onCopy, std::function<void()> onClose);

// In place of the drop zone while quitting waits for an answer:
// "N photos are still being processed." with "Keep working" and "Stop and quit".
toolkit::WidgetRef quitQuestion(const toolkit::ColorScheme& colors, int running, bool stopping,
                                std::function<void()> onKeepWorking,
                                std::function<void()> onStopAndQuit);

}  // namespace RunOutcomePanels
