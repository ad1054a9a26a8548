#pragma once

#include <QString>
#include <optional>

#include "toolkit/painting/text_style.h"
#include "toolkit/widgets/stateless_widget.h"

// A text whose `style` is merged over the surrounding default text style
// (values set in `style` win).
class ZRText final : public toolkit::StatelessWidget {
 public:
  explicit ZRText(QString text, std::optional<toolkit::TextStyle> style = std::nullopt,
                  bool selectable = false, toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)),
        text(std::move(text)),
        style(std::move(style)),
        selectable(selectable) {}
  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  const QString text;
  const std::optional<toolkit::TextStyle> style;
  // Not used by any screen yet.
  const bool selectable;
};
