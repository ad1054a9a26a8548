#pragma once

#include "toolkit/widgets/element.h"
#include "toolkit/widgets/inherited_widget.h"
#include "toolkit/widgets/stateless_widget.h"

// The opacity that ZRDisabled gives disabled content below this point.
class ZRDisabledOpacity final : public toolkit::InheritedWidget {
 public:
  ZRDisabledOpacity(double opacity, toolkit::WidgetRef child)
      : InheritedWidget(std::move(child)), opacity(opacity) {}
  bool updateShouldNotify(const InheritedWidget& old) const override {
    return static_cast<const ZRDisabledOpacity&>(old).opacity != opacity;
  }
  const double opacity;
};

// Shows `child` as it is, or, when `disabled`, faded (the published
// ZRDisabledOpacity, else 0.38) and deaf to input.
class ZRDisabled final : public toolkit::StatelessWidget {
 public:
  ZRDisabled(bool disabled, toolkit::WidgetRef child, toolkit::KeyRef key = nullptr)
      : StatelessWidget(std::move(key)), disabled(disabled), child(std::move(child)) {}
  toolkit::WidgetRef build(toolkit::BuildContext& context) const override;

  const bool disabled;
  const toolkit::WidgetRef child;
};
