#pragma once

#include <memory>

#include "toolkit/material/theme_data.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/inherited_widget.h"

namespace toolkit {

// Publishes a theme description to its subtree (the application frame puts
// one at the top; a local Theme overrides it below).
class Theme final : public InheritedWidget {
 public:
  Theme(std::shared_ptr<const ThemeData> data, WidgetRef child, KeyRef key = nullptr)
      : InheritedWidget(std::move(child), std::move(key)), data_(std::move(data)) {}
  Theme(ThemeData data, WidgetRef child, KeyRef key = nullptr)
      : Theme(std::make_shared<const ThemeData>(std::move(data)), std::move(child),
              std::move(key)) {}

  const ThemeData& data() const { return *data_; }
  const std::shared_ptr<const ThemeData>& dataRef() const { return data_; }

  bool updateShouldNotify(const InheritedWidget& old) const override {
    const auto& before = static_cast<const Theme&>(old).data_;
    return before != data_ && !(*before == *data_);
  }

  // The description in effect at `context` (the light baseline when none is
  // published), registering `context` as dependent. Valid while the
  // publishing Theme widget lives.
  static const ThemeData& of(Element& context);
  static std::shared_ptr<const ThemeData> refOf(Element& context);

 private:
  std::shared_ptr<const ThemeData> data_;
};

}  // namespace toolkit
