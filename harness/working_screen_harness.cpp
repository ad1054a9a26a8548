#include "harness/working_screen_harness.h"

#include <QUrl>
#include <memory>
#include <vector>

#include "app/appearance/models/zr_dark_mode_model.h"
#include "app/state/zr_multi_provider.h"
#include "app/state/zr_provider.h"
#include "app/theming/themes/theme_brenmoor.h"
#include "app/widgets/zr_scaffold_model.h"
#include "toolkit/material/drop_target.h"
#include "toolkit/material/theme.h"
#include "toolkit/testing/event_loop.h"

namespace harness {

toolkit::WidgetRef underTheApp(toolkit::WidgetRef screen, bool dark) {
  using toolkit::BuildContext;
  using toolkit::WidgetRef;
  const ThemeBrenmoor& theme = ThemeBrenmoor::instance();
  return std::make_shared<toolkit::Theme>(
      dark ? theme.dark() : theme.light(),
      std::make_shared<ZRMultiProvider>(
          std::vector<toolkit::WrapperRef>{
              std::make_shared<ZRProvider<ZRScaffoldModel>>(
                  [](BuildContext&) { return std::make_shared<ZRScaffoldModel>(); }),
              std::make_shared<ZRProvider<ZRDarkModeModel>>(
                  [](BuildContext&) { return std::make_shared<ZRDarkModeModel>(); })},
          [screen](BuildContext&, const WidgetRef&) { return screen; }));
}

toolkit::WidgetRef workingScreen(bool dark) {
  return underTheApp(std::make_shared<ProcessPage>(QStringLiteral("ZR - background remover")),
                     dark);
}

QString fileUrl(const QString& path) {
  return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

ProcessPageState& WorkingScreenDriver::page() const {
  return tester_.stateOfType<ProcessPageState>();
}

toolkit::Element& WorkingScreenDriver::dropZone() const {
  return tester_.elementOfType<toolkit::DropTarget>();
}

bool WorkingScreenDriver::dropUrls(const QStringList& urls) const {
  // Kept in a variable so that the drop is sent even when the drag was refused; the result still
  // needs both.
  const bool entered = tester_.dragEnter(dropZone(), urls);
  return tester_.drop(dropZone(), urls) && entered;
}

bool WorkingScreenDriver::dropPaths(const QStringList& paths) const {
  QStringList urls;
  for (const QString& path : paths) urls << fileUrl(path);
  return dropUrls(urls);
}

bool WorkingScreenDriver::waitUntilIdle(std::chrono::milliseconds timeout, bool withOutcome) const {
  const bool idle = toolkit::testkit::runEventsUntil(
      [&] {
        tester_.pump();
        const ProcessPageState& state = page();
        return state.remainingCount == 0 && !state.walkingFolders &&
               (!withOutcome || state.lastRun.has_value());
      },
      timeout);
  // The state may have turned idle after the pump above: the screen shows it
  // too once this returns.
  tester_.pump();
  return idle;
}

}  // namespace harness
