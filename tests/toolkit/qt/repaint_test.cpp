// A rebuild repaints and lays out only what changed: a page rebuilds every
// widget description on each state change, so a property setter that
// repaints unconditionally repaints the whole page.

#include <gtest/gtest.h>
#include <QApplication>
#include <QEvent>
#include <QHash>

#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/dropdown_button.h"
#include "toolkit/material/flex.h"
#include "toolkit/material/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/input_decorator.h"
#include "toolkit/material/svg_picture.h"
#include "toolkit/material/text.h"
#include "toolkit/qt/svg_widget.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace toolkit;
using toolkit::testkit::RenderTester;

// The circle is filled black, so blue or red on the screen can only come from the colour given to
// the SvgPicture.
const QByteArray kCircle =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 24 24\"><circle cx=\"12\" cy=\"12\" "
    "r=\"9\" "
    "fill=\"#000\"/></svg>";

// Paint events and layout requests that reach the widgets inside a window.
class EventCounter final : public QObject {
 public:
  // Filtering on the application sees the events of all widgets, including those that a rebuild
  // creates later, without installing a filter on each. It needs an application object to exist
  // already.
  explicit EventCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~EventCounter() override { qApp->removeEventFilter(this); }
  void reset() { counts_.clear(); }
  // Sums over widgets: two paints of one widget and one of another count as 3.
  int count(QEvent::Type type) const {
    int total = 0;
    for (auto it = counts_.begin(); it != counts_.end(); ++it) {
      if (it.key().second == type) total += it.value();
    }
    return total;
  }
  // value() gives 0 for a widget that has no entry, so a widget that was never painted needs no
  // special case.
  int paintsOf(QWidget* widget) const { return counts_.value({widget, QEvent::Paint}); }
  // Names the widgets that received `type`, for failure messages.
  QStringList receivers(QEvent::Type type) const {
    QStringList names;
    for (auto it = counts_.begin(); it != counts_.end(); ++it) {
      if (it.key().second == type)
        names << QString::fromLatin1(it.key().first->metaObject()->className());
    }
    return names;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    // isAncestorOf() is false for the window itself, hence the separate comparison, and also for
    // widgets in another window, such as an open popup.
    const bool inside = widget && (widget == &window_ || window_.isAncestorOf(widget));
    if (inside && (event->type() == QEvent::Paint || event->type() == QEvent::LayoutRequest)) {
      ++counts_[{widget, event->type()}];
    }
    // Returning false passes the event on. Returning true would swallow it, and the widgets would
    // neither paint nor lay out while being counted.
    return false;
  }

 private:
  // Held by reference, so the window must live longer than the counter.
  QWidget& window_;
  // The widget pointers serve as keys, but receivers() also follows them to read the class name,
  // so it may be called only while the counted widgets still exist.
  QHash<QPair<QWidget*, QEvent::Type>, int> counts_;
};

class RepaintTest : public ::testing::Test {
 protected:
  // Until the layouts have settled: a first show takes a few rounds.
  void settle() {
    // The number of rounds is fixed. A layout that needed more would spill its events into the
    // counts taken after settle().
    for (int i = 0; i < 3; ++i) tester.paintPending();
  }

  RenderTester tester{QSize(400, 300)};
  // Must stay below `tester`: members are built in order, so the window exists when the counter
  // takes it, and destroyed in reverse, so the filter is gone before the window.
  EventCounter counter{tester.window()};
};

struct UnchangedRebuild {
  const char* name;
  // A function and not a finished widget, because the test needs two separate objects with equal
  // values. Pumping one object twice would not show whether the values are compared.
  std::function<WidgetRef()> make;
};

// RepaintTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnchangedRebuildTest : public RepaintTest,
                             public ::testing::WithParamInterface<UnchangedRebuild> {};

// Each call makes new description objects with the same values.
TEST_P(UnchangedRebuildTest, PaintsNothingAndRequestsNoLayout) {
  tester.pumpWidget(std::make_shared<Center>(GetParam().make()));
  settle();
  // The first show does paint and lay out; clearing after settle() leaves only what the second
  // pump causes.
  counter.reset();
  tester.pumpWidget(std::make_shared<Center>(GetParam().make()));
  settle();
  EXPECT_EQ(counter.count(QEvent::Paint), 0)
      << counter.receivers(QEvent::Paint).join(u' ').toStdString();
  EXPECT_EQ(counter.count(QEvent::LayoutRequest), 0)
      << counter.receivers(QEvent::LayoutRequest).join(u' ').toStdString();
}

WidgetRef box() {
  return std::make_shared<SizedBox>(40.0, 20.0);
}

// The InkWell and DropdownButton cases pass a new callback with each build. Callbacks cannot be
// compared by value, so a setter that took a new one as a reason to repaint would fail here.
INSTANTIATE_TEST_SUITE_P(
    Widgets, UnchangedRebuildTest,
    ::testing::Values(
        UnchangedRebuild{
            "Svg", [] { return std::make_shared<SvgPicture>(kCircle, 48.0, Color(0xFF2196F3)); }},
        UnchangedRebuild{
            "InputDecorator",
            [] {
              const InputBorder frame = InputBorder::outline(
                  BorderSide{.color = Color(0xFF00AA00), .width = 1}, BorderRadius::circular(5));
              return std::make_shared<InputDecorator>(
                  InputDecoration{.labelText = QStringLiteral("Label"), .border = frame}, box());
            }},
        UnchangedRebuild{
            "InkWell",
            [] { return std::make_shared<InkWell>(InkWellOptions{.onTap = [] {}}, box()); }},
        UnchangedRebuild{"RowWithSpacing",
                         [] {
                           return std::make_shared<Row>(
                               std::vector<WidgetRef>{box(), box()},
                               FlexOptions{.mainAxisSize = MainAxisSize::min, .spacing = 8});
                         }},
        UnchangedRebuild{"DecoratedContainer",
                         [] {
                           return std::make_shared<Container>(
                               ContainerOptions{
                                   .padding = EdgeInsets::all(4),
                                   .decoration =
                                       BoxDecoration{.color = Color(0xFF123456),
                                                     .borderRadius = BorderRadius::circular(6)}},
                               std::make_shared<Text>(QStringLiteral("inside")));
                         }},
        UnchangedRebuild{"Icon",
                         [] {
                           return std::make_shared<Icon>(
                               IconData{U'\u2600', QStringLiteral("DejaVu Sans")},
                               IconOptions{.size = 24.0});
                         }},
        UnchangedRebuild{"DropdownButton",
                         [] {
                           std::vector<DropdownMenuItem<int>> items;
                           for (int i = 0; i < 3; ++i) {
                             const QString label = QStringLiteral("Item %1").arg(i);
                             items.push_back({i, std::make_shared<Text>(label), label});
                           }
                           return std::make_shared<SizedBox>(
                               200.0, std::nullopt,
                               std::make_shared<DropdownButton<int>>(DropdownButtonOptions<int>{
                                   .items = items, .value = 1, .onChanged = [](int) {}}));
                         }}),
    [](const ::testing::TestParamInfo<UnchangedRebuild>& param) {
      return std::string(param.param.name);
    });

// A text beside a drawing changes: the drawing is neither painted nor
// rasterised again.
TEST_F(RepaintTest, ATextChangeLeavesTheDrawingBesideItAlone) {
  const auto page = [](int count) {
    return std::make_shared<Center>(std::make_shared<Column>(
        std::vector<WidgetRef>{std::make_shared<SvgPicture>(kCircle, 120.0, Color(0xFFFFFFFF)),
                               std::make_shared<Text>(QStringLiteral("%1 left").arg(count))},
        FlexOptions{.mainAxisSize = MainAxisSize::min}));
  };
  tester.pumpWidget(page(100));
  settle();
  // The pointer is taken once and used after the nine rebuilds below, so the test depends on the
  // same SvgWidget being updated and not replaced.
  auto* svg = static_cast<SvgWidget*>(RenderTester::qwidgetOf(tester.elementOfType<SvgPicture>()));
  const int rasters = svg->rasterisations();
  // One raster although settle() goes through several rounds of painting.
  EXPECT_EQ(rasters, 1);
  counter.reset();
  // Nine rebuilds, from 99 down to 91, each with a different text. Settling inside the loop keeps
  // their updates from merging into a single paint.
  for (int count = 99; count > 90; --count) {
    tester.pumpWidget(page(count));
    settle();
  }
  // Guards the next check: if nothing had been painted at all, zero paints of the drawing would
  // prove nothing.
  EXPECT_GT(counter.count(QEvent::Paint), 0) << "the text was painted";
  EXPECT_EQ(counter.paintsOf(svg), 0);
  EXPECT_EQ(svg->rasterisations(), rasters);
}

// The raster is remade for a new colour, and reused by repaints that change
// nothing.
TEST_F(RepaintTest, TheDrawingIsRasterisedOncePerColour) {
  const auto drawing = [](Color color) {
    return std::make_shared<Center>(std::make_shared<SvgPicture>(kCircle, 64.0, color));
  };
  tester.pumpWidget(drawing(Color(0xFF2196F3)));
  settle();
  auto* svg = static_cast<SvgWidget*>(RenderTester::qwidgetOf(tester.elementOfType<SvgPicture>()));
  // repaint() paints at once, where update() could merge both calls into one event, so the raster
  // is really asked for twice more.
  svg->repaint();
  svg->repaint();
  EXPECT_EQ(svg->rasterisations(), 1);
  const QImage blue = tester.grab();
  // The 24-unit view box is drawn 64 wide, so the circle's centre at 12 lands on 12 * 64 / 24 = 32
  // and its radius of 9 becomes 24. The pixel lies well inside the fill, away from blended edges.
  const QPoint middle = svg->mapTo(&tester.window(), QPoint(32, 32));
  EXPECT_EQ(blue.pixelColor(middle), QColor(0x21, 0x96, 0xF3));

  tester.pumpWidget(drawing(Color(0xFFFF0000)));
  settle();
  // One raster for each colour, so neither the repaints nor the grab in between made another.
  // `middle` is still valid because the size and place of the drawing are unchanged.
  EXPECT_EQ(svg->rasterisations(), 2);
  EXPECT_EQ(tester.grab().pixelColor(middle), QColor(255, 0, 0)) << "the new colour is shown";
}

}  // namespace
