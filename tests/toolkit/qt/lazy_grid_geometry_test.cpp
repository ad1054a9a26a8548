#include "toolkit/qt/lazy_grid_geometry.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

using toolkit::EdgeInsets;
using toolkit::LazyGridGeometry;
using Step = LazyGridGeometry::Step;

// A list: 100 lines of 20 below 10 of padding.
LazyGridGeometry list() {
  return {.count = 100, .width = 300, .itemExtent = 20, .padding = EdgeInsets::symmetric(10, 0)};
}

// A grid: tiles at most 100 wide with 10 between, in 320 across (3
// columns of 100), 10 tiles of 50 tall.
LazyGridGeometry grid() {
  return {.count = 10, .width = 320, .itemExtent = 50, .maxCrossAxisExtent = 100, .spacing = 10};
}

TEST(LazyGridGeometryTest, PlacesListLinesAndGridTiles) {
  EXPECT_EQ(list().columns(), 1);
  EXPECT_EQ(list().contentHeight(), 2020);
  EXPECT_EQ(list().itemRect(3), QRectF(0, 70, 300, 20));

  EXPECT_EQ(grid().columns(), 3);
  EXPECT_EQ(grid().rows(), 4);
  EXPECT_EQ(grid().contentHeight(), 4 * 50 + 3 * 10);
  EXPECT_EQ(grid().itemRect(4), QRectF(110, 60, 100, 50));
  EXPECT_EQ(grid().itemRect(9), QRectF(0, 180, 100, 50));

  LazyGridGeometry wider = grid();
  wider.width = 321;  // a pixel more than three columns need: a fourth, narrower
  EXPECT_EQ(wider.columns(), 4);
  EXPECT_LE(wider.itemWidth(), 100);

  LazyGridGeometry empty = grid();
  empty.count = 0;
  EXPECT_EQ(empty.contentHeight(), 0);
  EXPECT_EQ(empty.indicesBetween(0, 500), LazyGridGeometry::Range{});
}

TEST(LazyGridGeometryTest, TheBandTakesEveryRowItMeets) {
  struct Case {
    LazyGridGeometry geometry;
    double top, bottom;
    LazyGridGeometry::Range expected;
  };
  const Case cases[] = {
      {list(), 0, 50, {0, 2}},          // line 1 ends at 50
      {list(), 0, 51, {0, 3}},          // a pixel of line 2
      {list(), 30, 70, {1, 3}},         // line 0 ends exactly at 30
      {list(), -500, 30, {0, 1}},       // above the content
      {list(), 1990, 5000, {99, 100}},  // the last line and below
      {list(), 3000, 4000, {}},         // below everything: none
      {grid(), 55, 115, {3, 6}},        // the gap above row 1 and into it
      {grid(), 50, 60, {}},             // the gap between rows 0 and 1 alone
      {grid(), 170, 1000, {9, 10}},     // the last, short row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "columns " << c.geometry.columns() << ", band " << c.top << ".." << c.bottom);
    const LazyGridGeometry::Range range = c.geometry.indicesBetween(c.top, c.bottom);
    EXPECT_EQ(std::pair(range.first, range.last), std::pair(c.expected.first, c.expected.last));
  }
}

TEST(LazyGridGeometryTest, KeysStepBetweenChildrenAndStopAtTheEnds) {
  // The grid: 0 1 2 / 3 4 5 / 6 7 8 / 9
  struct Case {
    int from;
    Step step;
    int expected;
  };
  const Case cases[] =
      {
          {4, Step::left, 3},     {4, Step::right, 5},    {4, Step::up, 1},
          {4, Step::down, 7},     {3, Step::left, 2},     {2, Step::right, 3},
          {0, Step::left, 0},     {9, Step::right, 9},    {1, Step::up, 1},
          {9, Step::down, 9},     {7, Step::down, 9},  // nothing right below: the short row's last
          {0, Step::pageDown, 6}, {5, Step::pageDown, 9}, {8, Step::pageUp, 2},
          {4, Step::pageUp, 1},   {5, Step::first, 0},    {5, Step::last, 9},
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " step " << static_cast<int>(c.step));
    EXPECT_EQ(grid().stepFrom(c.from, c.step, 2), c.expected);
  }
  LazyGridGeometry none = grid();
  none.count = 0;
  EXPECT_EQ(none.stepFrom(0, Step::down, 2), -1);
  EXPECT_EQ(list().rowsPerPage(100), 5);
  EXPECT_EQ(list().rowsPerPage(5), 1) << "a page moves at least a row";
}

TEST(LazyGridGeometryTest, ShowingABandScrollsAsLittleAsItCan) {
  // A viewport 100 tall at offset 200.
  EXPECT_EQ(LazyGridGeometry::offsetShowing(250, 290, 200, 100), 200) << "already in view";
  EXPECT_EQ(LazyGridGeometry::offsetShowing(150, 190, 200, 100), 150) << "above: its top";
  EXPECT_EQ(LazyGridGeometry::offsetShowing(320, 360, 200, 100), 260) << "below: its bottom";
  EXPECT_EQ(LazyGridGeometry::offsetShowing(320, 500, 200, 100), 320) << "taller: its top";
}

}  // namespace
