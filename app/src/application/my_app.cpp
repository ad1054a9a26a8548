#include "app/src/application/my_app.h"

#include <QLocale>

#include "app/src/application/application_title.h"
#include "app/state/read_context.h"
#include "app/state/zr_multi_provider.h"
#include "app/state/zr_provider.h"
#include "app/theming/models/zr_theme_model.h"
#include "app/widgets/zr_app_bar.h"
#include "app/widgets/zr_scaffold.h"
#include "app/widgets/zr_scaffold_model.h"
#include "app/widgets/zr_text.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/material_app.h"

using namespace toolkit;

toolkit::WidgetRef MyApp::build(toolkit::BuildContext&) const {
  // FIXME: placeholder home until the working screen lands.
  const WidgetRef home = std::make_shared<ZRScaffold>(
      std::make_shared<ZRAppBar>(std::make_shared<ZRText>(applicationTitle()),
                                 std::vector<WidgetRef>{}),
      std::make_shared<Center>(
          std::make_shared<ZRText>(QStringLiteral("The working screen is being built."))));
  return std::make_shared<ZRMultiProvider>(
      std::vector<WrapperRef>{std::make_shared<ZRProvider<ZRScaffoldModel>>([](BuildContext&) {
                                return std::make_shared<ZRScaffoldModel>();
                              }),
                              std::make_shared<ZRProvider<ZRThemeModel>>(
                                  [](BuildContext&) { return std::make_shared<ZRThemeModel>(); })},
      [home](BuildContext& context, const WidgetRef&) -> WidgetRef {
        ZRThemeModel& themes = ReadContext::read<ZRThemeModel>(context);
        return std::make_shared<MaterialApp>(MaterialAppOptions{
            .title = applicationTitle(),
            .theme = std::make_shared<const ThemeData>(themes.light()),
            .darkTheme = std::make_shared<const ThemeData>(themes.dark()),
            .themeMode = ThemeMode::light,
            .themeAnimationDurationMs = 200,
            .supportedLocales = {QLocale(QLocale::English, QLocale::UnitedStates)},
            .home = home});
      });
}
