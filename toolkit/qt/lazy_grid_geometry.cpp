/*
 * Lays out a grid by arithmetic, starting from the column count: rows and itemWidth follow from
 * it, itemRect turns an index into a place and indicesBetween turns a band into indices. Nothing
 * is cached, so a changed field counts from the next call. For the keyboard, stepFrom picks the
 * target child and offsetShowing the scroll offset that brings a band into view.
 */
#include "toolkit/qt/lazy_grid_geometry.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

int LazyGridGeometry::columns() const {
  if (maxCrossAxisExtent <= 0) return 1;
  // The last column has no spacing after it, so one spacing is added to the width to make the fit
  // a plain division: inner 500, spacing 10 and maximum 200 give ceil(510 / 210) = 3 columns, each
  // 160 wide.
  const double inner = std::max(0.0, width - padding.horizontal());
  // Columns no wider than the maximum, spacing between them.
  return std::max(1,
                  static_cast<int>(std::ceil((inner + spacing) / (maxCrossAxisExtent + spacing))));
}

int LazyGridGeometry::rows() const {
  if (count <= 0) return 0;
  return (count + columns() - 1) / columns();
}

double LazyGridGeometry::itemWidth() const {
  const int across = columns();
  const double inner = std::max(0.0, width - padding.horizontal());
  return std::max(0.0, (inner - spacing * (across - 1)) / across);
}

double LazyGridGeometry::contentHeight() const {
  const int down = rows();
  const double items = down > 0 ? down * itemExtent + (down - 1) * spacing : 0;
  return padding.vertical() + items;
}

QRectF LazyGridGeometry::itemRect(int index) const {
  const int across = columns();
  const int row = index / across;
  const int column = index % across;
  return {padding.left + column * (itemWidth() + spacing),
          padding.top + row * (itemExtent + spacing), itemWidth(), itemExtent};
}

LazyGridGeometry::Range LazyGridGeometry::indicesBetween(double top, double bottom) const {
  const int down = rows();
  if (down == 0 || bottom <= top) return {};
  // With extent 100, spacing 10 and no padding, the band [105, 230) starts at row floor(115 / 110)
  // = 1, as row 0 ends at 100, and stops before row ceil(230 / 110) = 3.
  const double pitch = itemExtent + spacing;
  if (pitch <= 0) return {0, count};
  // A row meets the band when its top is above the band's bottom and its
  // bottom below the band's top.
  const int firstRow =
      std::clamp(static_cast<int>(std::floor((top - padding.top + spacing) / pitch)), 0, down);
  const int lastRow =
      std::clamp(static_cast<int>(std::ceil((bottom - padding.top) / pitch)), 0, down);
  if (lastRow <= firstRow) return {};
  return {firstRow * columns(), std::min(count, lastRow * columns())};
}

int LazyGridGeometry::rowsPerPage(double viewportHeight) const {
  const double pitch = itemExtent + spacing;
  if (pitch <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((viewportHeight + spacing) / pitch)));
}

int LazyGridGeometry::stepFrom(int current, Step step, int pageRows) const {
  if (count <= 0) return -1;
  const int across = columns();
  int target = current;
  switch (step) {
    case Step::left:
      target = current - 1;
      break;
    case Step::right:
      target = current + 1;
      break;
    case Step::up:
      target = current - across;
      break;
    // With 3 columns and 8 children, down from 5 finds no child 8 and lands on 7; from 6, in the
    // last row, the target 9 is past the end and the check below keeps 6.
    case Step::down:
      // Into the last, shorter row when there is nothing right below.
      target =
          current + across < count || current / across + 1 >= rows() ? current + across : count - 1;
      break;
    case Step::pageUp:
      target = current - pageRows * across;
      // Stops in the first row but keeps the column.
      if (target < 0) target = current % across;
      break;
    case Step::pageDown:
      target = current + pageRows * across;
      break;
    case Step::first:
      return 0;
    case Step::last:
      return count - 1;
  }
  if (target < 0) return step == Step::left ? 0 : current;
  if (target >= count) {
    if (step == Step::right) return count - 1;
    return step == Step::pageDown ? count - 1 : current;
  }
  return target;
}

double LazyGridGeometry::offsetShowing(double top, double bottom, double offset,
                                       double viewportHeight) {
  if (top < offset || bottom - top > viewportHeight) return top;
  if (bottom > offset + viewportHeight) return bottom - viewportHeight;
  return offset;
}

}  // namespace toolkit
