#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include "tests/support/qt_printers.h"
#include "toolkit/material/basic_boxes.h"
#include "toolkit/material/container.h"
#include "toolkit/material/default_text_style.h"
#include "toolkit/material/input_decorator.h"
#include "toolkit/material/selectable_text.h"
#include "toolkit/material/text.h"
#include "toolkit/qt/text_widget.h"
#include "toolkit/testing/render_tester.h"

namespace {

using namespace toolkit;
using toolkit::testkit::RenderTester;

const Color kInk(0xFF000000);
const Color kYellow(0xFFFFD600);
const QColor kYellowQ(0xFF, 0xD6, 0x00);

// `child` at the top left of a white window, `top` pixels down.
WidgetRef onWhite(WidgetRef child, double top = 0) {
  return std::make_shared<Container>(ContainerOptions{.alignment = Alignment::topLeft(),
                                                      .padding = EdgeInsets::only(4, top, 0, 0),
                                                      .color = Colors::white},
                                     std::move(child));
}

bool near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// The rows of `area` in which at least `share` of the pixels are near `color`.
std::vector<int> rowsOf(const QImage& image, QRect area, QColor color, double share = 0.6) {
  std::vector<int> rows;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int hits = 0;
    for (int x = area.left(); x <= area.right(); ++x) hits += near(image.pixelColor(x, y), color);
    if (hits >= share * area.width()) rows.push_back(y - area.top());
  }
  return rows;
}

// A plain text in black whose lines (if any) are yellow: the lines appear as
// yellow rows across the text, below the baseline for an underline and above
// it for a line through.
TEST(TextDecorationTest, PlainTextDrawsItsLinesInTheDecorationColour) {
  const struct {
    const char* what;
    std::optional<TextDecoration> decoration;
    bool below, above;
  } cases[] = {
      {"no decoration", std::nullopt, false, false},
      {"none", TextDecoration::none, false, false},
      {"underline", TextDecoration::underline, true, false},
      {"line through", TextDecoration::lineThrough, false, true},
      {"both", TextDecoration::underline | TextDecoration::lineThrough, true, true},
  };
  for (const auto& c : cases) {
    RenderTester tester(QSize(400, 120));
    const TextStyle style{
        .color = kInk, .fontSize = 28, .decoration = c.decoration, .decorationColor = kYellow};
    tester.pumpWidget(onWhite(std::make_shared<Text>(
        QStringLiteral("xxxxxxxxxx"), TextOptions{.style = style, .softWrap = false})));
    auto* text = static_cast<TextWidget*>(RenderTester::qwidgetOf(tester.elementOfType<Text>()));
    EXPECT_EQ(text->decorationColor(), kYellowQ) << c.what;
    const QImage image = tester.grab();
    const QRect area(
        text->mapTo(&tester.window(), QPoint(2, 0)),
        QSize(QFontMetrics(text->font()).horizontalAdvance(text->text()) - 4, text->height()));
    const int baseline = (text->height() - QFontMetrics(text->font()).height()) / 2 +
                         QFontMetrics(text->font()).ascent();
    const std::vector<int> yellow = rowsOf(image, area, kYellowQ);
    const bool below =
        std::any_of(yellow.begin(), yellow.end(), [&](int y) { return y >= baseline; });
    const bool above =
        std::any_of(yellow.begin(), yellow.end(), [&](int y) { return y < baseline; });
    EXPECT_EQ(below, c.below) << c.what;
    EXPECT_EQ(above, c.above) << c.what;
    EXPECT_FALSE(rowsOf(image, area, QColor(Qt::black), 0.05).empty())
        << c.what << ": the glyphs stay black";
  }
}

// The longest horizontal run of pixels near `color` in `area`, and the
// bounds of all such pixels.
struct Runs {
  int longest = 0;
  QRect bounds;
};
Runs runsOf(const QImage& image, QRect area, QColor color) {
  Runs runs;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int run = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!near(image.pixelColor(x, y), color)) {
        run = 0;
        continue;
      }
      runs.longest = std::max(runs.longest, ++run);
      runs.bounds |= QRect(x, y, 1, 1);
    }
  }
  return runs;
}

class SelectableLinkTest : public ::testing::Test {
 protected:
  // "see " then a link whose style is `linkStyle`, in white on a dark ground;
  // returns the runs of `lineColor` over the label.
  Runs show(std::optional<TextStyle> linkStyle, QColor lineColor) {
    TextSpan root{.style = TextStyle{.color = Colors::white, .fontSize = 24}};
    root.children.push_back(TextSpan{.text = QStringLiteral("see ")});
    root.children.push_back(
        TextSpan{.text = kLink, .style = linkStyle, .onTap = [this] { ++taps; }});
    tester.pumpWidget(std::make_shared<Container>(
        ContainerOptions{.alignment = Alignment::topLeft(), .color = Color(0xFF202020)},
        std::make_shared<SelectableText>(root)));
    label = RenderTester::qwidgetOf(tester.elementOfType<SelectableText>());
    const QImage image = tester.grab();
    return runsOf(image, QRect(label->mapTo(&tester.window(), QPoint(0, 0)), label->size()),
                  lineColor);
  }
  // An underline runs under the whole link; the glyphs alone make short runs.
  int linkWidth() const {
    QFont font = label->font();
    font.setPixelSize(24);
    return QFontMetrics(font).horizontalAdvance(kLink);
  }

  const QString kLink = QStringLiteral("wwwwwwww");
  RenderTester tester{QSize(500, 120)};
  QWidget* label = nullptr;
  int taps = 0;
};

TEST_F(SelectableLinkTest, ALinkIsDrawnWithItsStylesUnderline) {
  const Runs yellow =
      show(TextStyle{.color = kYellow, .decoration = TextDecoration::underline}, kYellowQ);
  EXPECT_GE(yellow.longest, linkWidth() * 0.9) << "a yellow underline under the link";
}

TEST_F(SelectableLinkTest, TheUnderlineTakesTheDecorationColour) {
  const QColor blue(0x00, 0xC0, 0xFF);
  const Runs lines = show(TextStyle{.color = kYellow,
                                    .decoration = TextDecoration::underline,
                                    .decorationColor = Color(0xFF00C0FF)},
                          blue);
  EXPECT_GE(lines.longest, linkWidth() * 0.9);
  const Runs glyphs = show(TextStyle{.color = kYellow,
                                     .decoration = TextDecoration::underline,
                                     .decorationColor = Color(0xFF00C0FF)},
                           kYellowQ);
  EXPECT_LT(glyphs.longest, linkWidth() / 2) << "the text's colour draws no line";
}

TEST_F(SelectableLinkTest, ALinkWithoutDecorationHasNoLineAndStillTakesTapsAndThePointer) {
  const Runs yellow = show(TextStyle{.color = kYellow}, kYellowQ);
  ASSERT_FALSE(yellow.bounds.isEmpty()) << "the link is drawn";
  EXPECT_LT(yellow.longest, linkWidth() / 2);
  // Hovering the link shows the pointing hand; a click calls its handler.
  const QPointF onLink = label->mapFrom(&tester.window(), yellow.bounds.center());
  const QPointF global = label->mapToGlobal(onLink);
  const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, onLink, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(label, &event);
    tester.pump();
  };
  send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(taps, 1);
}

// The frame's top line, as it lands on the device pixels at each scale: a
// whole number of rows in full black, none half covered. The decorator sits
// at an odd logical position so at 1.5 its origin is between two pixels.
TEST(InputDecoratorGridTest, TheTopLineCoversWholeDevicePixelsAtEveryScale) {
  RenderTester tester(QSize(300, 120));
  const InputBorder border =
      InputBorder::outline(BorderSide{.color = kInk, .width = 1}, BorderRadius::circular(5));
  const InputDecoration decoration{.labelText = QStringLiteral("Label"),
                                   .labelStyle = TextStyle{.color = kInk, .fontSize = 14},
                                   .border = border};
  tester.pumpWidget(
      onWhite(std::make_shared<SizedBox>(
                  220, 70,
                  std::make_shared<InputDecorator>(decoration, std::make_shared<SizedBox>(10, 10))),
              11));
  QWidget* frame = RenderTester::qwidgetOf(tester.elementOfType<InputDecorator>());
  const QPoint origin = frame->mapTo(&tester.window(), QPoint(0, 0));
  for (const double scale : {1.0, 1.5, 2.0}) {
    QImage image((QSizeF(tester.window().size()) * scale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    tester.window().render(&image);
    // A column through the top line, right of the label's gap.
    const int x = static_cast<int>((origin.x() + 180) * scale);
    const int top = static_cast<int>(origin.y() * scale);
    std::vector<int> inked;
    std::vector<int> partial;
    for (int y = top; y < top + static_cast<int>(20 * scale); ++y) {
      const QColor pixel = image.pixelColor(x, y);
      if (pixel.red() <= 2) {
        inked.push_back(y);
      } else if (pixel.red() < 253) {
        partial.push_back(y);
      }
    }
    EXPECT_TRUE(partial.empty()) << "scale " << scale << ": " << partial.size()
                                 << " rows half covered, first at " << partial.front() - top;
    if (inked.empty()) {
      ADD_FAILURE() << "scale " << scale << ": no row in full black";
      continue;
    }
    EXPECT_EQ(static_cast<int>(inked.size()), static_cast<int>(std::lround(scale)))
        << "scale " << scale;
    EXPECT_EQ(inked.back() - inked.front() + 1, static_cast<int>(inked.size())) << "one band";
  }
}

// Fractional paddings in whole pixels: each axis rounds its sum once and
// splits it so the content stays centred to within half a pixel.
TEST(FractionalPaddingTest, EachAxisRoundsItsSumOnceAndKeepsTheContentCentred) {
  const struct {
    double start, end;
    int size, offset;
  } cases[] = {
      {20.0 / 3, 20.0 / 3, 24 + 13, 7},  // 37 1/3: 37, not 38
      {2.5, 2.5, 24 + 5, 3},
      {0.4, 0.4, 24 + 1, 1},
      {6.5, 0, 24 + 7, 7},
      {1.2, 3.3, 24 + 5, 1},
      {8, 8, 24 + 16, 8},
  };
  for (const auto& c : cases) {
    RenderTester tester(QSize(200, 200));
    tester.pumpWidget(std::make_shared<Center>(std::make_shared<Padding>(
        EdgeInsets::only(c.start, c.start, c.end, c.end), std::make_shared<SizedBox>(24, 24))));
    QWidget* box = RenderTester::qwidgetOf(tester.elementOfType<Padding>());
    QWidget* child = RenderTester::qwidgetOf(tester.elementOfType<SizedBox>());
    EXPECT_EQ(box->size(), QSize(c.size, c.size)) << c.start << " + " << c.end;
    EXPECT_EQ(child->pos(), QPoint(c.offset, c.offset)) << c.start << " + " << c.end;
    EXPECT_EQ(child->size(), QSize(24, 24));
  }
  // Nested boxes round each their own sum: 24 + 2 * 20/3 + 2 * 2 = 41 1/3.
  RenderTester tester(QSize(200, 200));
  tester.pumpWidget(std::make_shared<Center>(std::make_shared<Container>(
      ContainerOptions{.padding = EdgeInsets::all(2), .color = Colors::white},
      std::make_shared<Padding>(EdgeInsets::all(20.0 / 3), std::make_shared<SizedBox>(24, 24)))));
  EXPECT_EQ(RenderTester::qwidgetOf(tester.elementOfType<Container>())->size(), QSize(41, 41));
}

}  // namespace
