#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit/painting/text_style.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

// A piece of rich text: its own text in its own style (merged over the
// parent span's), then its children. A span with onTap is a link: tapping it
// calls onTap, and the pointer is a pointing hand over it. A link is drawn
// with its style's decoration (an underline in a colour of its own, say) and
// with no lines when its style has no decoration.
struct TextSpan {
  QString text;
  std::optional<TextStyle> style;
  std::vector<TextSpan> children;
  std::function<void()> onTap;
};

// Rich text the user can select and copy (mouse selection, the context menu,
// Ctrl+C), with tappable link spans, shown as written: spaces and line starts
// kept, lines broken at "\n" and where they must wrap. A link opens with a
// click, or with Enter or Space once Tab has brought the keyboard there; the
// focused link is ringed in the text's colour. Its root span's style is
// merged over the surrounding DefaultTextStyle. See RichTextWidget.
class SelectableText final : public Widget {
 public:
  explicit SelectableText(TextSpan span, KeyRef key = nullptr)
      : Widget(std::move(key)), span_(std::move(span)) {}
  const TextSpan& span() const { return span_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  TextSpan span_;
};

// The plain text of a span tree, in reading order.
QString plainText(const TextSpan& span);

}  // namespace toolkit
