#pragma once

#include "toolkit/painting/text_style.h"
#include "toolkit/widgets/element.h"
#include "toolkit/widgets/inherited_widget.h"

namespace toolkit {

// The text style for Text widgets below that do not say otherwise.
class DefaultTextStyle final : public InheritedWidget {
 public:
  DefaultTextStyle(TextStyle style, WidgetRef child, KeyRef key = nullptr)
      : InheritedWidget(std::move(child), std::move(key)), style_(std::move(style)) {}

  const TextStyle& style() const { return style_; }
  bool updateShouldNotify(const InheritedWidget& old) const override {
    return static_cast<const DefaultTextStyle&>(old).style_ != style_;
  }

  // The nearest style above `context` (an empty style when there is none),
  // registering `context` as dependent.
  static TextStyle of(Element& context) {
    const auto* found = context.dependOnInheritedWidgetOfExactType<DefaultTextStyle>();
    return found ? found->style_ : TextStyle{};
  }

 private:
  TextStyle style_;
};

// Merges `style` over the style around this point for everything below.
WidgetRef mergedTextStyle(Element& context, const TextStyle& style, WidgetRef child);

}  // namespace toolkit
