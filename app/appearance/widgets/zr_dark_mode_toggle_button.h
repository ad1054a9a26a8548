#pragma once

#include "toolkit/widgets/stateless_widget.h"

// The light/dark switch of the application bar: ZRIcons.darkMode while the
// mode is light, ZRIcons.lightMode otherwise, `size` across, in the
// surrounding icon colour, with `spacing` of empty space on its right. A tap
// (with the ink feedback, no focus highlight, no tooltip) toggles the
// ZRDarkModeModel above it, which it follows as a consumer. Without that model
// the build fails with the lookup error. Main thread only.
class ZRDarkModeToggleButton final : public toolkit::StatelessWidget {
 public:
  explicit ZRDarkModeToggleButton(double size = 24, double spacing = 12,
                                  toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), size(size), spacing(spacing) {}

  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  // Icon size and box height.
  const double size;
  // Inner space on the right; none elsewhere.
  const double spacing;
};
