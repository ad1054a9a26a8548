#pragma once

#include "toolkit/material/box.h"

namespace toolkit {

// Space around its child.
class Padding final : public BoxRenderWidget {
 public:
  Padding(EdgeInsets padding, WidgetRef child, KeyRef key = nullptr)
      : BoxRenderWidget(std::move(child), std::move(key)), padding_(padding) {}
  BoxSpec boxSpec() const override { return {.padding = padding_}; }

 private:
  EdgeInsets padding_;
};

// Takes the space it is given and places its child, at its preferred size, at
// a point of it.
class Align : public BoxRenderWidget {
 public:
  Align(Alignment alignment, WidgetRef child, KeyRef key = nullptr)
      : BoxRenderWidget(std::move(child), std::move(key)), alignment_(alignment) {}
  BoxSpec boxSpec() const override { return {.alignment = alignment_}; }

 private:
  Alignment alignment_;
};

class Center final : public Align {
 public:
  explicit Center(WidgetRef child, KeyRef key = nullptr)
      : Align(Alignment::center(), std::move(child), std::move(key)) {}
};

// A box of a fixed width and/or height; the child fills it.
class SizedBox final : public BoxRenderWidget {
 public:
  SizedBox(std::optional<double> width, std::optional<double> height, WidgetRef child = nullptr,
           KeyRef key = nullptr)
      : BoxRenderWidget(std::move(child), std::move(key)), width_(width), height_(height) {}
  BoxSpec boxSpec() const override { return {.width = width_, .height = height_}; }

 private:
  std::optional<double> width_;
  std::optional<double> height_;
};

// Its child, drawn at an opacity between 0 (invisible) and 1.
class Opacity final : public BoxRenderWidget {
 public:
  Opacity(double opacity, WidgetRef child, KeyRef key = nullptr)
      : BoxRenderWidget(std::move(child), std::move(key)), opacity_(opacity) {}
  BoxSpec boxSpec() const override { return {.opacity = opacity_}; }

 private:
  double opacity_;
};

// Its child, drawn as usual but taking no input while `ignoring`.
class IgnorePointer final : public BoxRenderWidget {
 public:
  explicit IgnorePointer(WidgetRef child, bool ignoring = true, KeyRef key = nullptr)
      : BoxRenderWidget(std::move(child), std::move(key)), ignoring_(ignoring) {}
  BoxSpec boxSpec() const override { return {.ignoring = ignoring_}; }

 private:
  bool ignoring_;
};

// A child of a row or column that takes a share of the free space.
class Expanded final : public BoxRenderWidget {
 public:
  explicit Expanded(WidgetRef child, int flex = 1, KeyRef key = nullptr)
      : BoxRenderWidget(std::move(child), std::move(key)), flex_(flex) {}
  BoxSpec boxSpec() const override { return {.flex = flex_}; }

 private:
  int flex_;
};

}  // namespace toolkit
