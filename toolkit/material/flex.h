#pragma once

#include "toolkit/qt/render_widgets.h"

namespace toolkit {

enum class Axis { horizontal, vertical };
// Where the children sit along the main axis when there is space to spare
// (and no child is Expanded).
enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
// Where each child sits across: at the start, the end, the centre, or
// stretched over the whole cross extent.
enum class CrossAxisAlignment { start, end, center, stretch };
// max: take all the space along the main axis; min: only what the children need.
enum class MainAxisSize { min, max };

struct FlexOptions {
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  // Fixed space between neighbours, logical pixels.
  double spacing = 0;
};

// Children in a line. Expanded children share the free space by their flex.
class Flex : public MultiChildRenderWidget {
 public:
  using Options = FlexOptions;

  Flex(Axis direction, std::vector<WidgetRef> children, Options options = {}, KeyRef key = nullptr)
      : MultiChildRenderWidget(std::move(children), std::move(key)),
        direction_(direction),
        options_(options) {}

  Axis direction() const { return direction_; }
  const Options& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  Axis direction_;
  Options options_;
};

class Row final : public Flex {
 public:
  explicit Row(std::vector<WidgetRef> children, Options options = {}, KeyRef key = nullptr)
      : Flex(Axis::horizontal, std::move(children), options, std::move(key)) {}
};

class Column final : public Flex {
 public:
  explicit Column(std::vector<WidgetRef> children, Options options = {}, KeyRef key = nullptr)
      : Flex(Axis::vertical, std::move(children), options, std::move(key)) {}
};

}  // namespace toolkit
