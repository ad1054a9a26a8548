/*
 * Turns a tree of styled spans into one string with format and link ranges, which a single
 * RichTextWidget shows. Each update flattens the tree again and hands the ranges to the widget,
 * while the tap handlers stay in the element. The widget reports an activated link by its index
 * alone, so links and handlers have to come from the same pass, in the same order.
 */
#include "toolkit/material/selectable_text.h"

#include <QTextCharFormat>
#include <vector>

#include "toolkit/material/default_text_style.h"
#include "toolkit/material/theme.h"
#include "toolkit/qt/qt_conversions.h"
#include "toolkit/qt/rich_text_widget.h"

namespace toolkit {
namespace {

// The plain text of a span tree with each span's looks and its links, as
// the text widget takes them.
struct Flattened {
  QString text;
  QList<QTextLayout::FormatRange> formats;
  QList<RichTextWidget::Link> links;
  // Parallel to links: the handler at index i belongs to the link at index i.
  std::vector<std::function<void()>> onTaps;
};

QTextCharFormat formatFor(const TextStyle& style) {
  QTextCharFormat format;
  format.setFont(toQFont(style));
  if (style.color) format.setForeground(toQColor(*style.color));
  format.setUnderlineColor(decorationQColor(style));
  return format;
}

// Appends the span, then its children, so ranges come out in reading order. A root "ab" with a
// child "cde" gives the ranges {0, 2} and {2, 3}. A span without text adds neither a range nor a
// link, even with onTap, but its style still reaches its children. Children of a link inherit its
// decoration, not its handler.
void flatten(const TextSpan& span, const TextStyle& inherited, Flattened& out) {
  TextStyle style = inherited.merge(span.style);
  if (!span.text.isEmpty()) {
    const int start = static_cast<int>(out.text.size());
    const int length = static_cast<int>(span.text.size());
    // A link has the lines its style gives it, none by default.
    if (span.onTap && !style.decoration) style.decoration = TextDecoration::none;
    out.text += span.text;
    out.formats.push_back({start, length, formatFor(style)});
    if (span.onTap) {
      out.links.push_back({start, length});
      out.onTaps.push_back(span.onTap);
    }
  }
  for (const TextSpan& child : span.children) flatten(child, style, out);
}

class SelectableTextElement final : public LeafRenderElement {
 public:
  using LeafRenderElement::LeafRenderElement;

 protected:
  QWidget* createQWidget() override {
    auto* text = new RichTextWidget();
    text->onLinkActivated = [this](int index) {
      // The index comes from the widget, while the list is replaced at each update.
      if (index < 0 || index >= static_cast<int>(onTaps_.size())) return;
      // Copied: the handler may rebuild this element.
      const std::function<void()> handler = onTaps_[static_cast<std::size_t>(index)];
      if (handler) handler();
    };
    return text;
  }
  void updateQWidget(const Widget*) override {
    auto& text = static_cast<RichTextWidget&>(*qwidget());
    const TextStyle base = DefaultTextStyle::of(*this);
    // Used for the colour below only. Flattening starts from base, since it merges the root span's
    // style itself.
    const TextStyle root = base.merge(static_cast<const SelectableText&>(widget()).span().style);
    Flattened flat;
    flatten(static_cast<const SelectableText&>(widget()).span(), base, flat);
    onTaps_ = std::move(flat.onTaps);
    const ColorScheme& scheme = Theme::of(*this).colorScheme;
    const QColor color = toQColor(root.color.value_or(scheme.onSurface));
    // The ring takes the plain text's colour, which is legible on whatever
    // is behind the text.
    const RichTextWidget::Looks looks{.color = color,
                                      .selectionFill = toQColor(scheme.primary),
                                      .selectionText = toQColor(scheme.onPrimary),
                                      .focusRing = color};
    const QFont font = toQFont(base);
    // An update that leaves the base font alone spares the widget a font change.
    if (text.font() != font) text.setFont(font);
    text.setContent(flat.text, flat.formats, flat.links, looks);
  }

 private:
  std::vector<std::function<void()>> onTaps_;
};

}  // namespace

std::unique_ptr<Element> SelectableText::createElement() const {
  return std::make_unique<SelectableTextElement>(self());
}

// Visits the spans in the same order as flatten, so the result equals the string the element
// shows.
QString plainText(const TextSpan& span) {
  QString text = span.text;
  for (const TextSpan& child : span.children) text += plainText(child);
  return text;
}

}  // namespace toolkit
