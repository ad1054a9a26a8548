#pragma once

#include "toolkit/material/icon_theme_data.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/inherited_widget.h"

namespace toolkit {

// The icon style for icons below: merged over the style around this point.
class IconTheme final : public InheritedWidget {
 public:
  IconTheme(IconThemeData data, WidgetRef child, KeyRef key = nullptr)
      : InheritedWidget(std::move(child), std::move(key)), data_(std::move(data)) {}

  const IconThemeData& data() const { return data_; }
  bool updateShouldNotify(const InheritedWidget& old) const override {
    return static_cast<const IconTheme&>(old).data_ != data_;
  }

  // The nearest icon style (empty when none), registering a dependency.
  static IconThemeData of(Element& context) {
    const auto* found = context.dependOnInheritedWidgetOfExactType<IconTheme>();
    return found ? found->data_ : IconThemeData{};
  }

 private:
  IconThemeData data_;
};

}  // namespace toolkit
