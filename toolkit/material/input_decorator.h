#pragma once

#include "toolkit/material/input_decoration.h"
#include "toolkit/qt/render_widgets.h"

namespace toolkit {

struct InputDecoratorOptions {
  bool isFocused = false;
};

// Frames a control: an outlined (or underlined) border drawn in the colour of
// the current state's border, with the label resting on the top line in a gap
// of the outline. The control sits inside the content padding.
class InputDecorator final : public SingleChildRenderWidget {
 public:
  InputDecorator(InputDecoration decoration, WidgetRef child, InputDecoratorOptions options = {},
                 KeyRef key = nullptr)
      : SingleChildRenderWidget(std::move(child), std::move(key)),
        decoration_(std::move(decoration)),
        options_(options) {}

  const InputDecoration& decoration() const { return decoration_; }
  const InputDecoratorOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  InputDecoration decoration_;
  InputDecoratorOptions options_;
};

// The border an input decorator draws for `decoration` in its state: the
// state's own border, else the general one, else `fallback`.
InputBorder effectiveBorder(const InputDecoration& decoration, bool isFocused,
                            const InputBorder& fallback);

}  // namespace toolkit
