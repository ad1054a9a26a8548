#pragma once

#include <QRectF>

#include "toolkit/painting/edge_insets.h"

namespace toolkit {

// Where the children of a scrolling list or grid sit, without building any
// of them: `count` children in rows, each row `itemExtent` tall, inside
// `padding`, with `spacing` between rows and between columns. A grid has as
// many columns as it needs so that none is wider than `maxCrossAxisExtent`;
// a list (0) has one. Logical pixels, y downwards from the content's top.
// A plain value; every answer is for the `width` it holds.
struct LazyGridGeometry {
  int count = 0;
  // The content's width: the viewport's, less a scroll bar beside it.
  double width = 0;
  double itemExtent = 0;
  double maxCrossAxisExtent = 0;
  double spacing = 0;
  EdgeInsets padding;

  int columns() const;
  int rows() const;
  double itemWidth() const;
  // The whole content, padding included.
  double contentHeight() const;
  // Where child `index` sits in the content (it may be past the last).
  QRectF itemRect(int index) const;
  // The children whose rows meet the band [top, bottom), as a half-open
  // range of indices [first, last); empty (first == last) when none does.
  struct Range {
    int first = 0;
    int last = 0;
    bool contains(int index) const { return first <= index && index < last; }
    friend bool operator==(const Range&, const Range&) = default;
  };
  Range indicesBetween(double top, double bottom) const;
  // Whole rows that fit in a viewport this tall (at least 1).
  int rowsPerPage(double viewportHeight) const;
  // The child the keyboard goes to from `current`: by one column (left,
  // right), one row (up, down), `pageRows` rows (page up, down), or to the
  // first or last child. Stays within [0, count); -1 when there are none.
  enum class Step { left, right, up, down, pageUp, pageDown, first, last };
  int stepFrom(int current, Step step, int pageRows) const;

  // The offset closest to `offset` at which the band [top, bottom) of the
  // content is inside a viewport `viewportHeight` tall (its top when it is
  // taller than the viewport).
  static double offsetShowing(double top, double bottom, double offset, double viewportHeight);
};

}  // namespace toolkit
