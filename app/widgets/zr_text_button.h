#pragma once

#include <QString>
#include <functional>

#include "toolkit/widgets/stateless_widget.h"

// A flat button that is its label, in the theme's primary colour: a click, or
// Space or Enter while it has the keyboard focus, calls onPressed. With
// `autofocus` it takes the focus when it appears where nothing has it
// (InkWellOptions::autofocus).
class ZRTextButton final : public toolkit::StatelessWidget {
 public:
  ZRTextButton(QString label, std::function<void()> onPressed, bool autofocus = false,
               toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)),
        label(std::move(label)),
        onPressed(std::move(onPressed)),
        autofocus(autofocus) {}
  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  const QString label;
  const std::function<void()> onPressed;
  const bool autofocus;
};
