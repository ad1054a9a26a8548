#pragma once

#include <QString>
#include <optional>

#include "toolkit/painting/text_style.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

enum class TextAlign { left, right, center };

struct TextOptions {
  std::optional<TextStyle> style;
  TextAlign textAlign = TextAlign::left;
  bool softWrap = true;
};

// A run of text in one style: `style` merged over the surrounding
// DefaultTextStyle. Wraps at word boundaries when it has to, unless softWrap
// is false (then it is elided at the end).
class Text final : public Widget {
 public:
  using Options = TextOptions;

  explicit Text(QString data, Options options = {}, KeyRef key = nullptr)
      : Widget(std::move(key)), data_(std::move(data)), options_(std::move(options)) {}

  const QString& data() const { return data_; }
  const Options& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  QString data_;
  Options options_;
};

// The resolved style a mounted Text element draws with.
TextStyle resolvedTextStyle(const Element& textElement);

}  // namespace toolkit
