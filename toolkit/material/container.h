#pragma once

#include "toolkit/material/box.h"

namespace toolkit {

struct ContainerOptions {
  std::optional<Alignment> alignment;
  EdgeInsets padding;
  EdgeInsets margin;
  // A plain fill; painted over decoration's own fill when both are given.
  std::optional<Color> color;
  std::optional<BoxDecoration> decoration;
  std::optional<double> width;
  std::optional<double> height;
};

// A box with everything: margin, decoration (or a plain colour), padding,
// size and child alignment.
class Container final : public BoxRenderWidget {
 public:
  using Options = ContainerOptions;

  Container(Options options, WidgetRef child = nullptr, KeyRef key = nullptr)
      : BoxRenderWidget(std::move(child), std::move(key)), options_(std::move(options)) {}

  const Options& options() const { return options_; }

  BoxSpec boxSpec() const override {
    std::optional<BoxDecoration> decoration = options_.decoration;
    if (options_.color) {
      if (!decoration) decoration = BoxDecoration{};
      decoration->color = options_.color;
    }
    return {.margin = options_.margin,
            .padding = options_.padding,
            .alignment = options_.alignment,
            .width = options_.width,
            .height = options_.height,
            .decoration = decoration};
  }

 private:
  Options options_;
};

}  // namespace toolkit
