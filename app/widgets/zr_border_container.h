#pragma once

#include <QString>

#include "toolkit/widgets/stateless_widget.h"

// A labelled frame with rounded corners around a control, drawn in the
// theme's primary colour, the label resting on the top line.
class ZRBorderContainer final : public toolkit::StatelessWidget {
 public:
  ZRBorderContainer(QString label, toolkit::WidgetRef child, bool dense = false,
                    toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)),
        label(std::move(label)),
        child(std::move(child)),
        dense(dense) {}
  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  const QString label;
  const toolkit::WidgetRef child;
  // Not used by any screen yet.
  const bool dense;
};
