#pragma once

#include <functional>
#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/widgets/element.h"

namespace toolkit {

struct ScrollViewOptions {
  // How many children there are, and the one at an index, built only while
  // it is in view or near it. Called from the view's own build, with the
  // view as context; the same index may be built again at any rebuild.
  int itemCount = 0;
  std::function<WidgetRef(BuildContext& context, int index)> itemBuilder;
  // Each child's height, logical pixels: the view places children without
  // building them.
  double itemExtent = 48;
  // Above 0, a grid: as many columns as keep each at most this wide.
  double maxCrossAxisExtent = 0;
  // Between rows, and between columns.
  double spacing = 0;
  // Around all children, scrolled with them.
  EdgeInsets padding;
  // Children are built this far beyond the viewport, above and below, so a
  // short scroll finds them ready.
  double cacheExtent = 250;
  // The scroll bar's thumb; absent: the theme's text colour, faint, and
  // stronger under the pointer.
  std::optional<Color> thumbColor;
};

// A vertically scrolling list or grid of equally tall children, built from a
// count and a builder, of which only those in view (and cacheExtent around
// it) exist at any time. It scrolls with the wheel or a touchpad, with its
// thin themed bar, and with the keyboard: the arrows move the focus between
// children (up and down by rows in a grid), Page Up/Down by a viewport's
// worth of rows, Home and End to the first and last child; the view follows
// the focus. A view whose children take no focus takes it itself, and then
// the same keys scroll it. It takes the space it is given.
class ScrollView final : public Widget {
 public:
  explicit ScrollView(ScrollViewOptions options, KeyRef key = nullptr)
      : Widget(std::move(key)), options_(std::move(options)) {}
  const ScrollViewOptions& options() const { return options_; }
  std::unique_ptr<Element> createElement() const override;

 private:
  ScrollViewOptions options_;
};

}  // namespace toolkit
