#pragma once

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/inherited_widget.h"

// Settings for the vector icons of a subtree. Absent parts leave ZRSvgIcon's
// own rule in force.
struct ZRSvgIconThemeData {
  // Used when the icon has no colour of its own, before the ambient icon colour.
  std::optional<toolkit::Color> color;
  // Line width in the drawing's 24-unit view box, instead of ZRSvgIcon's 1.6.
  std::optional<double> strokeWidth;

  friend bool operator==(const ZRSvgIconThemeData&, const ZRSvgIconThemeData&) = default;
};

// Publishes ZRSvgIconThemeData to the vector icons below it. Main thread only.
class ZRSvgIconTheme final : public toolkit::InheritedWidget {
 public:
  ZRSvgIconTheme(ZRSvgIconThemeData data, toolkit::WidgetRef child, toolkit::KeyRef key = nullptr)
      : InheritedWidget(std::move(child), std::move(key)), data_(data) {}

  const ZRSvgIconThemeData& data() const { return data_; }

  bool updateShouldNotify(const InheritedWidget& oldWidget) const override {
    return static_cast<const ZRSvgIconTheme&>(oldWidget).data_ != data_;
  }

  // The settings of the nearest ZRSvgIconTheme above `context`, or nothing.
  // `context` is registered as dependent on the theme found.
  static std::optional<ZRSvgIconThemeData> of(toolkit::Element& context) {
    const auto* found = context.dependOnInheritedWidgetOfExactType<ZRSvgIconTheme>();
    return found ? std::optional(found->data_) : std::nullopt;
  }

 private:
  ZRSvgIconThemeData data_;
};
