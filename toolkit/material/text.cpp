/*
 * Shows a run of text in a TextWidget, in a style resolved at each update from the surrounding
 * DefaultTextStyle and the text's own. The element keeps that resolved style, so that
 * resolvedTextStyle can report what was last drawn.
 */
#include "toolkit/material/text.h"

#include "toolkit/material/default_text_style.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/qt/text_widget.h"

namespace toolkit {
namespace {

Qt::Alignment toQt(TextAlign align) {
  switch (align) {
    case TextAlign::left:
      return Qt::AlignLeft;
    case TextAlign::right:
      return Qt::AlignRight;
    case TextAlign::center:
      return Qt::AlignHCenter;
  }
  // Reached only by a value that is none of the enumerators.
  return Qt::AlignLeft;
}

class TextElement final : public LeafRenderElement {
 public:
  using LeafRenderElement::LeafRenderElement;
  // Default until the first update has run.
  TextStyle resolved;

 protected:
  QWidget* createQWidget() override { return new TextWidget(); }
  void updateQWidget(const Widget*) override {
    const auto& text = static_cast<const Text&>(widget());
    // Must come first: the font, colour, line height and decoration below are all read from it.
    resolved = DefaultTextStyle::of(*this).merge(text.options().style);
    static_cast<TextWidget&>(*qwidget())
        .setContent(text.data(), toQFont(resolved),
                    toQColor(resolved.color.value_or(Colors::black)),
                    toQt(text.options().textAlign), text.options().softWrap,
                    resolved.height.value_or(0), decorationQColor(resolved));
  }
};

}  // namespace

std::unique_ptr<Element> Text::createElement() const {
  return std::make_unique<TextElement>(self());
}

// An element of another type gives an empty style, not an error.
TextStyle resolvedTextStyle(const Element& textElement) {
  const auto* element = dynamic_cast<const TextElement*>(&textElement);
  return element ? element->resolved : TextStyle{};
}

// The merge happens at the call, with the style around context, not the one around the child's
// later place.
WidgetRef mergedTextStyle(Element& context, const TextStyle& style, WidgetRef child) {
  return std::make_shared<DefaultTextStyle>(DefaultTextStyle::of(context).merge(style),
                                            std::move(child));
}

}  // namespace toolkit
