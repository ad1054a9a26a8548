#pragma once

#include <QString>

#include "toolkit/widgets/stateless_widget.h"

// The round application badge of the app bar: the application icon on a
// circle whose colour is derived from the title's prefix, in a white ring.
// The title chooses the colour only; no text is shown. 41 1/3 pixels across.
class HeaderIcon final : public toolkit::StatelessWidget {
 public:
  explicit HeaderIcon(QString text, toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), text(std::move(text)) {}

  // The part before the first " - " when there is one, otherwise the part
  // before the first space (the whole text without one).
  static QString prefix(const QString& text);

  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  const QString text;

  static constexpr double kIconSize = 24.0;
  static constexpr double kCirclePadding = 20.0 / 3.0;
  static constexpr double kRingWidth = 2.0;
};
