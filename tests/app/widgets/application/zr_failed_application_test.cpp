/*
 * Shows the failed-start screen in a test window and checks its look, its answer to mouse and
 * keyboard, and the addresses it hands to the desktop. In the fixture, show() has to come first,
 * since message() and panel() search the tree it puts up. Tests that open links create a
 * UrlRecorder before the screen is shown and compare its list with the expected addresses. Tests
 * of the look grab the window and read pixels, multiplying widget positions by the image's device
 * pixel ratio. The last test builds its own harness, in which opening a link fails.
 */
#include "app/widgets/application/zr_failed_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>
#include <QTest>

#include "tests/support/engine_harness.h"
#include "tests/support/focus_contrast.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/url_recorder.h"
#include "toolkit/material/container.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/selectable_text.h"
#include "toolkit/material/text.h"
#include "toolkit/painting/color.h"
#include "toolkit/qt/rich_text_widget.h"

using namespace toolkit;
using testkit::RenderTester;
using testsupport::EngineHarness;
using testsupport::UrlRecorder;

namespace {

const QString kTitle = QStringLiteral("ZR - background remover");
// Both install hints as the tool check combines them.
const QString kMessage = QStringLiteral(
    "https://exiftool.org\n"
    "Use 'brew install exiftool' to install Exiftool.\n"
    "https://github.com/danielgatis/rembg\n"
    "Use 'pip install rembg[cli]' to install rembg, or write to help@example.org.");
// In the order of the links in kMessage. The third gains a mailto prefix that the message itself
// does not have.
const QStringList kOpened{QStringLiteral("https://exiftool.org"),
                          QStringLiteral("https://github.com/danielgatis/rembg"),
                          QStringLiteral("mailto:help@example.org")};

// QColor's constructor from a plain number ignores the alpha byte, whereas fromRgba takes it over,
// so comparisons include opacity.
QColor rgba(quint32 value) {
  return QColor::fromRgba(value);
}

// Where the text widget's point lies on the window.
QPoint onWindow(QWidget& window, QWidget& widget, QPointF point) {
  // mapTo needs the window to be an ancestor of the widget. The point is rounded to whole pixels
  // first.
  return widget.mapTo(&window, point.toPoint());
}

// The test framework builds a new fixture object for each test, so no screen or focus is carried
// over from one test to the next.
class ZRFailedApplicationTest : public testing::Test {
 protected:
  void show(const QString& message) {
    tester().pumpWidget(std::make_shared<ZRFailedApplication>(kTitle, message));
  }
  // The cast is to a reference, so a text drawn by some other widget class ends the test with
  // std::bad_cast instead of a null pointer.
  RichTextWidget& message() {
    return dynamic_cast<RichTextWidget&>(
        *RenderTester::qwidgetOf(tester().elementOfType<SelectableText>()));
  }
  // Uses the link's first rectangle, so the link must exist and have been laid out. The result is
  // in the text widget's own coordinates, as QTest's mouse calls on that widget expect.
  QPoint linkMiddle(int link) { return message().linkRects(link).front().center().toPoint(); }
  // Recognises the panel by its colour, because the tree may hold other containers. The first
  // match wins.
  QWidget& panel() {
    for (Element* element : tester().elementsOfType<Container>()) {
      const auto& container = dynamic_cast<const Container&>(element->widget());
      if (container.options().color == Color(ZRFailedApplication::kPanelColor))
        return *RenderTester::qwidgetOf(*element);
    }
    // ASSERT macros work only in functions that return void, so a missing panel is reported by an
    // exception, which fails the test.
    throw std::runtime_error("no red panel");
  }
  RenderTester& tester() { return harness.tester; }

  EngineHarness harness;
};

TEST_F(ZRFailedApplicationTest, ShowsTitleAndMessageOnARedPanelWithYellowUnderlinedLinks) {
  show(kMessage);
  EXPECT_EQ(dynamic_cast<const Text&>(tester().elementOfType<Text>().widget()).data(), kTitle);
  RichTextWidget& text = message();
  EXPECT_EQ(text.text(), kMessage);

  QStringList linkTexts;
  // Start and length count UTF-16 units of the shown text. They can be applied to kMessage because
  // the two were just found equal.
  for (const RichTextWidget::Link& link : text.links())
    linkTexts << kMessage.mid(link.start, link.length);
  EXPECT_EQ(linkTexts, (QStringList{QStringLiteral("https://exiftool.org"),
                                    QStringLiteral("https://github.com/danielgatis/rembg"),
                                    QStringLiteral("help@example.org")}));
  // Every character has one run; links in yellow and underlined, the rest
  // in plain white.
  int covered = 0;
  for (const QTextLayout::FormatRange& run : text.formats()) {
    const QString piece = kMessage.mid(run.start, run.length);
    // A run counts as a link only if it spans a whole link text. One that covered half a link
    // would be held to the plain colour and fail.
    const bool isLink = linkTexts.contains(piece);
    EXPECT_EQ(run.format.foreground().color(),
              rgba(isLink ? ZRFailedApplication::kLinkColor : ZRFailedApplication::kTextColor))
        << piece.toStdString();
    EXPECT_EQ(run.format.fontUnderline(), isLink) << piece.toStdString();
    covered += run.length;
  }
  // A stretch of text without a run would leave the sum short of the message's length.
  EXPECT_EQ(covered, kMessage.size());

  // The panel: red behind the text, 16 pixels on every side of it, centred.
  QWidget& box = panel();
  EXPECT_EQ(text.geometry().topLeft(), QPoint(16, 16));
  // Two margins of 16 make 32 in each direction: a text of 300 by 80 needs a panel of 332 by 112.
  EXPECT_EQ(box.size(), text.size() + QSize(32, 32));
  const QImage pixels = tester().grab();
  const qreal scale = pixels.devicePixelRatio();
  // The point (4, 4) lies inside the 16-pixel margin, so no letter can cover it. The image counts
  // device pixels, hence the factor: at scale 2 an offset of 4 becomes 8.
  EXPECT_EQ(pixels.pixelColor(box.mapTo(&tester().window(), QPoint(4, 4)) * scale),
            rgba(ZRFailedApplication::kPanelColor));
  const QRect placed(box.mapTo(&tester().window(), QPoint(0, 0)), box.size());
  // QRect::center() rounds down, so a box 100 wide at x = 0 has its centre at 49 while half the
  // width is 50. The tolerance of 1 absorbs this.
  EXPECT_NEAR(placed.center().x(), tester().window().width() / 2, 1);
}

TEST_F(ZRFailedApplicationTest, PointerIsAHandOverLinksAndATextCursorElsewhere) {
  UrlRecorder desktop;
  show(kMessage);
  RichTextWidget& text = message();
  // The middle of the second line is plain text.
  const QFontMetricsF metrics(text.font());
  const QPoint plain(20, static_cast<int>(metrics.height() * 1.5));
  for (int link = 0; link < 3; ++link) {
    QTest::mouseMove(&text, linkMiddle(link));
    EXPECT_EQ(text.cursor().shape(), Qt::PointingHandCursor) << link;
    // Going back to plain text between links means that each hand cursor is a fresh change and not
    // left over from the link before.
    QTest::mouseMove(&text, plain);
    EXPECT_EQ(text.cursor().shape(), Qt::IBeamCursor) << link;
  }
  // A click on a link leaves the hand there.
  QTest::mouseMove(&text, linkMiddle(1));
  QTest::mouseClick(&text, Qt::LeftButton, {}, linkMiddle(1));
  tester().pump();
  EXPECT_EQ(text.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ZRFailedApplicationTest, ClickingALinkHandsItsAddressToTheDesktopAndLeavesNoCaret) {
  UrlRecorder desktop;
  show(kMessage);
  RichTextWidget& text = message();
  // The links are clicked in message order, so the recorded list has to match kOpened in order as
  // well as in content.
  for (int link = 0; link < 3; ++link) {
    QTest::mouseClick(&text, Qt::LeftButton, {}, linkMiddle(link));
    tester().pump();
  }
  EXPECT_EQ(desktop.urls, kOpened);
  EXPECT_EQ(text.text(), kMessage);
  // A caret would blink: the text looks the same a blink later.
  const QRect area(text.mapTo(&tester().window(), QPoint(0, 0)), text.size());
  const QImage first = tester().grab().copy(area);
  tester().pumpFor(1200);
  EXPECT_EQ(tester().grab().copy(area), first);
}

TEST_F(ZRFailedApplicationTest, TabReachesEachLinkAndEnterOrSpaceOpensIt) {
  UrlRecorder desktop;
  show(kMessage);
  RichTextWidget& text = message();
  // One Tab does two things: it gives the text widget the focus and selects its first link. The
  // three links are then opened with three different keys, Return, Space and the keypad's Enter.
  tester().key(Qt::Key_Tab);
  ASSERT_TRUE(text.hasFocus());
  EXPECT_EQ(text.focusedLink(), 0);
  tester().key(Qt::Key_Return);
  tester().key(Qt::Key_Tab);
  EXPECT_EQ(text.focusedLink(), 1);
  tester().key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  tester().key(Qt::Key_Tab);
  EXPECT_EQ(text.focusedLink(), 2);
  // The keypad's Enter arrives with KeypadModifier set. That flag must not count as a held
  // modifier, unlike Control further down, which stops the link from opening.
  tester().key(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(desktop.urls, kOpened);

  // Backtab goes back; past the last link Tab comes round to the first (the
  // text is the only stop in this window).
  tester().key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(text.focusedLink(), 1);
  // From link 1 the first Tab moves to link 2, and the second leaves the text and comes back to it
  // at link 0.
  tester().key(Qt::Key_Tab);
  tester().key(Qt::Key_Tab);
  EXPECT_TRUE(text.hasFocus());
  EXPECT_EQ(text.focusedLink(), 0);
  // Space or Enter with a modifier, or a plain letter, opens nothing.
  tester().key(Qt::Key_Return, Qt::ControlModifier);
  tester().key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  // The three addresses are those opened earlier. A fourth would mean that Control with Return, or
  // the letter, had opened the focused link 0.
  EXPECT_EQ(desktop.urls.size(), 3);
  EXPECT_EQ(text.text(), kMessage);
}

TEST_F(ZRFailedApplicationTest, TheFocusedLinkIsRingedClearlyOnTheRedPanelButNotAfterAClick) {
  UrlRecorder desktop;
  show(kMessage);
  RichTextWidget& text = message();
  // Taken before the first Tab, as this image is the unfocused baseline for both comparisons
  // below.
  const QImage before = tester().grab();
  tester().key(Qt::Key_Tab);
  tester().key(Qt::Key_Tab);
  ASSERT_EQ(text.focusedLink(), 1);
  const QImage focused = tester().grab();
  // Link rectangles are relative to the text widget while the grabbed images show the window, so
  // they are moved to window coordinates first.
  QList<QRect> link;
  for (const QRectF& rect : text.linkRects(1))
    link << QRect(onWindow(tester().window(), text, rect.topLeft()), rect.size().toSize());
  ASSERT_EQ(link.size(), 1);
  // The ring must change at least as many pixels as its top and bottom edges need: for a link 120
  // wide at scale 2 that is 2 * 120 * 2 = 480.
  const testsupport::FocusMark ring = testsupport::focusMark(before, focused, link);
  // All round the link, outside it, in a colour that stands out on red.
  EXPECT_GE(ring.changed, 2 * link[0].width() * focused.devicePixelRatio());
  EXPECT_GE(ring.contrast(), 3.0) << ring.markColor.name().toStdString() << " on "
                                  << ring.coveredColor.name().toStdString();
  // Smoothed corner pixels blend with the red and may fall short, so a quarter of the changed
  // pixels is allowed to: of 480, at least 360 must contrast.
  EXPECT_GE(ring.contrastingShare(), 0.75) << ring.contrasting << " of " << ring.changed;
  // Growing the link by one pixel on every side makes sure that the mark goes round it. A mere
  // underline would not contain that rectangle.
  EXPECT_TRUE(ring.bounds.contains(link[0].adjusted(-1, -1, 1, 1)))
      << ring.bounds.x() << "," << ring.bounds.y() << " " << ring.bounds.width() << "x"
      << ring.bounds.height();
  // Keeps the ring close to its link, with 8 pixels of extra width for both sides together.
  EXPECT_LE(ring.bounds.width(), link[0].width() + 8);
  EXPECT_GE(
      testsupport::contrastRatio(text.focusRing().color(), rgba(ZRFailedApplication::kPanelColor)),
      3.0);

  // A click takes the ring away: the screen is as before the keyboard came.
  const QPoint plain(20, static_cast<int>(QFontMetricsF(text.font()).height() * 1.5));
  QTest::mouseClick(&text, Qt::LeftButton, {}, plain);
  EXPECT_EQ(testsupport::focusMark(before, tester().grab(), {}).changed, 0);
  // Tab merely moves the focus and the click lands on plain text, so neither may open an address.
  EXPECT_TRUE(desktop.urls.isEmpty());
}

TEST_F(ZRFailedApplicationTest, AddressWithoutProtocolOpensWithHttp) {
  UrlRecorder desktop;
  show(QStringLiteral("See www.example.com."));
  RichTextWidget& text = message();
  ASSERT_EQ(text.links().size(), 1);
  // The position is applied to the shown text, not to the message passed in. The link starts at 4
  // in both, but the prefix makes it 22 characters long instead of 15, and the closing period
  // stays outside.
  EXPECT_EQ(text.text().mid(text.links()[0].start, text.links()[0].length),
            QStringLiteral("http://www.example.com"));
  QTest::mouseClick(&text, Qt::LeftButton, {}, linkMiddle(0));
  tester().pump();
  EXPECT_EQ(desktop.urls, QStringList{QStringLiteral("http://www.example.com")});
}

TEST_F(ZRFailedApplicationTest, MessageWithoutAddressesIsPlainTextThatTabPasses) {
  show(QStringLiteral("Nothing to open here."));
  EXPECT_TRUE(message().links().isEmpty());
  EXPECT_EQ(message().text(), QStringLiteral("Nothing to open here."));
  // Tests the Tab bit alone, so the text may still take the focus by a click, for instance to
  // select from it.
  EXPECT_FALSE(message().focusPolicy() & Qt::TabFocus);
}

// A failure other than a missing tool is shown as the program wrote it:
// runs of spaces and indented lines stay, each line on its own.
TEST_F(ZRFailedApplicationTest, AMessageKeepsItsSpacesAndIndentation) {
  // The lines are indented by 0, 4 and 8 spaces, and the later two have runs of spaces inside as
  // well.
  const QStringList lines{QStringLiteral("Start-up failed: the library did not load:"),
                          QStringLiteral("    libApp.so:   cannot open shared object file"),
                          QStringLiteral("        (see   https://example.org/help)")};
  show(lines.join(QLatin1Char('\n')));
  RichTextWidget& text = message();
  EXPECT_EQ(text.shownLines(), lines);

  // Drawn so: each indented line starts further right by its spaces.
  const QImage shot = tester().grab();
  const qreal scale = shot.devicePixelRatio();
  const QFontMetricsF metrics(text.font());
  // Scans the line's band column by column from the left and returns the distance, in unscaled
  // pixels, from the text's edge to the first pixel that differs clearly from the red. Equal
  // colours have a contrast ratio of 1, so 1.5 skips the bare panel and the faintest smoothing.
  const auto firstInk = [&](int line) {
    const QPoint origin = text.mapTo(&tester().window(), QPoint(0, 0));
    const int top = static_cast<int>((origin.y() + line * metrics.height()) * scale);
    for (int x = static_cast<int>(origin.x() * scale); x < shot.width(); ++x) {
      for (int y = top; y < top + static_cast<int>(metrics.height() * scale); ++y) {
        if (testsupport::contrastRatio(shot.pixelColor(x, y),
                                       rgba(ZRFailedApplication::kPanelColor)) > 1.5)
          return (x / scale) - origin.x();
      }
    }
    // No ink in the band. Real distances start at 0, so -1 cannot be mistaken for one.
    return -1.0;
  };
  const double space = metrics.horizontalAdvance(QLatin1Char(' '));
  // The lines begin with different letters, whose ink starts at slightly different offsets, hence
  // the tolerance. With spaces 4 wide the shift must be 16 give or take 3, so losing one space,
  // which gives 12, still fails.
  EXPECT_NEAR(firstInk(1) - firstInk(0), 4 * space, space / 2 + 1);
  EXPECT_NEAR(firstInk(2) - firstInk(0), 8 * space, space / 2 + 1);
}

TEST_F(ZRFailedApplicationTest, StaysLightOnADarkDesktop) {
  // The palette belongs to the whole application and would reach later tests, so the old one is
  // kept for the last line to put back.
  const QPalette saved = QApplication::palette();
  QPalette dark = saved;
  dark.setColor(QPalette::Window, Qt::black);
  QApplication::setPalette(dark);
  // Makes sure the black window colour really counts as a dark desktop. Otherwise the light theme
  // below would prove nothing.
  ASSERT_TRUE(platformPrefersDark());
  show(kMessage);
  const auto& app =
      dynamic_cast<const MaterialApp&>(tester().elementOfType<MaterialApp>().widget());
  const ThemeData light = ThemeData::light();
  EXPECT_EQ(app.effectiveTheme()->colorScheme.surface, light.colorScheme.surface);
  EXPECT_EQ(app.effectiveTheme()->scaffoldBackgroundColor, light.scaffoldBackgroundColor);
  QApplication::setPalette(saved);
}

}  // namespace

// A host without a URL launcher: the click fails where nobody waits for it,
// which is reported, and the screen stays as it was.
TEST(ZRFailedApplicationWithoutLauncherTest, LauncherFailureIsReportedAndTheScreenStays) {
  // The name given here is the plug-in that the expected error reports as not registered.
  EngineHarness harness({QStringLiteral("UrlLauncherPlugin")});
  harness.tester.pumpWidget(
      std::make_shared<ZRFailedApplication>(kTitle, QStringLiteral("https://exiftool.org")));
  auto& text = dynamic_cast<RichTextWidget&>(
      *RenderTester::qwidgetOf(harness.tester.elementOfType<SelectableText>()));
  ASSERT_EQ(text.links().size(), 1);
  // Capturing starts after the screen is up, so the text taken comes from the click and the pump
  // that follows it.
  testsupport::StderrCapture errors;
  QTest::mouseClick(&text, Qt::LeftButton, {}, text.linkRects(0).front().center().toPoint());
  // Nobody waits for the failure in the click itself, so the loop is run once before the error
  // output is read.
  harness.tester.pump();
  EXPECT_TRUE(errors.take().contains("no native plug-in registered as UrlLauncherPlugin"));
  EXPECT_EQ(text.text(), QStringLiteral("https://exiftool.org"));
}
