#pragma once

#include "toolkit/widgets/stateless_widget.h"

// The application root when start-up succeeds. Publishes the application-wide
// models (scaffold, dark mode, themes; the dark-mode model starts reading the
// remembered mode at once) and builds the application frame again whenever
// the mode or the theme changes. Its home, the process page, keeps its state
// across those rebuilds. Main thread only.
class MyApp final : public toolkit::StatelessWidget {
 public:
  MyApp() = default;
  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;
};
