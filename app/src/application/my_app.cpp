#include "app/src/application/my_app.h"

#include <QLocale>

#include "app/appearance/models/zr_dark_mode_model.h"
#include "app/src/application/application_title.h"
#include "app/src/pages/process_page.h"
#include "app/state/zr_consumer2.h"
#include "app/state/zr_multi_provider.h"
#include "app/state/zr_provider.h"
#include "app/theming/models/zr_theme_model.h"
#include "app/widgets/zr_scaffold_model.h"
#include "toolkit/foundation/task.h"
#include "toolkit/material/material_app.h"

using namespace toolkit;

WidgetRef MyApp::build(BuildContext&) const {
  // One page for the life of the root: the frame's rebuilds find the same
  // description and keep the page's element and state.
  // The application's warm tools, kept for the program's life and ended
  // with it: its runs share the workers that earlier ones started.
  static const WidgetRef home =
      std::make_shared<ProcessPage>(applicationTitle(), std::make_shared<WarmTools>());
  return std::make_shared<ZRMultiProvider>(
      std::vector<WrapperRef>{std::make_shared<ZRProvider<ZRScaffoldModel>>([](BuildContext&) {
                                return std::make_shared<ZRScaffoldModel>();
                              }),
                              std::make_shared<ZRProvider<ZRDarkModeModel>>([](BuildContext&) {
                                auto model = std::make_shared<ZRDarkModeModel>();
                                // Light until the remembered mode has been read.
                                unawaited(model->load());
                                return model;
                              }),
                              std::make_shared<ZRProvider<ZRThemeModel>>(
                                  [](BuildContext&) { return std::make_shared<ZRThemeModel>(); })},
      [](BuildContext&, const WidgetRef&) -> WidgetRef {
        return std::make_shared<ZRConsumer2<ZRDarkModeModel, ZRThemeModel>>(
            [](BuildContext&, ZRDarkModeModel& darkMode, ZRThemeModel& themes,
               const WidgetRef&) -> WidgetRef {
              return std::make_shared<MaterialApp>(MaterialAppOptions{
                  .title = applicationTitle(),
                  .theme = std::make_shared<const ThemeData>(themes.light()),
                  .darkTheme = std::make_shared<const ThemeData>(themes.dark()),
                  .themeMode = darkMode.mode,
                  .themeAnimationDurationMs = 200,
                  .supportedLocales = {QLocale(QLocale::English, QLocale::UnitedStates)},
                  .home = home});
            });
      });
}
