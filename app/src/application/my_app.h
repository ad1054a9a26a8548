#pragma once

#include "toolkit/widgets/stateless_widget.h"

// The application root when start-up succeeds: publishes the application-wide
// models and shows the application frame in the Brenmoor theme, in light mode.
// FIXME: temporary root. Its home is a placeholder page until the working
// screen lands; the dark-mode model and the consumer that switches the mode
// come with it. Main thread only.
class MyApp final : public toolkit::StatelessWidget {
 public:
  MyApp() = default;
  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;
};
