/*
 * Draws the icon from the model's current mode and sends a tap back to that model's toggle. The
 * model's notification makes the consumer build the icon again, so the widget holds no state of
 * its own.
 */
#include "app/appearance/widgets/zr_dark_mode_toggle_button.h"

#include "app/appearance/models/zr_dark_mode_model.h"
#include "app/state/read_context.h"
#include "app/state/zr_consumer.h"
#include "app/widgets/icons/zr_icon.h"
#include "toolkit/material/container.h"
#include "toolkit/material/ink_well.h"

toolkit::WidgetRef ZRDarkModeToggleButton::build(toolkit::BuildContext&) const {
  // Size and spacing are captured by value, so the builder does not depend on this widget object
  // when it runs later.
  return std::make_shared<ZRConsumer<ZRDarkModeModel>>(
      [size = size, spacing = spacing](toolkit::BuildContext& context, ZRDarkModeModel& model,
                                       const toolkit::WidgetRef&) -> toolkit::WidgetRef {
        const ZRIcons icon =
            model.mode == toolkit::ThemeMode::light ? ZRIcons::darkMode : ZRIcons::lightMode;
        // The tap holds the model weakly: a description may outlive the
        // provider's model until the next frame replaces it.
        const std::weak_ptr<ZRDarkModeModel> tapped =
            ReadContext::readShared<ZRDarkModeModel>(context);
        auto tapArea = std::make_shared<toolkit::InkWell>(
            toolkit::InkWellOptions{.onTap =
                                        [tapped] {
                                          // The lock keeps the model alive while it toggles; once
                                          // the model is gone, a tap does nothing.
                                          if (auto live = tapped.lock()) live->toggleMode();
                                        },
                                    .focusColor = toolkit::Colors::transparent},
            std::make_shared<ZRIcon>(icon, ZRIconOptions{.size = size}));
        // The padding lies outside the ink well, so the space on the right is not part of the tap
        // area.
        return std::make_shared<toolkit::Container>(
            toolkit::ContainerOptions{.padding = toolkit::EdgeInsets::only(0, 0, spacing, 0),
                                      .height = size},
            std::move(tapArea));
      });
}
