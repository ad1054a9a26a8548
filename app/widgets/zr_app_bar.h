#pragma once

#include <vector>

#include "toolkit/material/preferred_size.h"
#include "toolkit/widgets/stateless_widget.h"

// The application bar: `title` on the left, `trailing` on the right in list
// order. Icons in the bar take the theme's app-bar foreground colour; each
// trailing widget sees a local theme whose only in-house record is the bar's
// button style (compact, flat, icon-only). Always asks for 56 pixels.
class ZRAppBar final : public toolkit::StatelessWidget, public toolkit::PreferredSizeWidget {
 public:
  ZRAppBar(toolkit::WidgetRef title, std::vector<toolkit::WidgetRef> trailing,
           toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), title(std::move(title)), trailing(std::move(trailing)) {}

  Size preferredSize() const override { return {std::nullopt, 56.0}; }
  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  const toolkit::WidgetRef title;
  const std::vector<toolkit::WidgetRef> trailing;
};
