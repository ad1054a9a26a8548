#include "app/widgets/application/zr_failed_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "tests/support/engine_harness.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/url_recorder.h"
#include "toolkit/material/container.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/selectable_text.h"
#include "toolkit/material/text.h"
#include "toolkit/painting/color.h"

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

struct Fragment {
  QString text;
  QColor color;
  bool link;
  bool underlined;
  // Where the fragment's middle character sits in the label's layout.
  QPointF middle;
};

// What the label shows, fragment by fragment, laid out as the label lays it
// out (its font, its width, no document margin).
std::vector<Fragment> fragmentsOf(const QLabel& label) {
  QTextDocument document;
  document.setDefaultFont(label.font());
  document.setDocumentMargin(0);
  document.setHtml(label.text());
  document.setTextWidth(label.contentsRect().width());
  document.size();  // lays the document out
  std::vector<Fragment> fragments;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      const int middle = fragment.position() - block.position() + fragment.length() / 2;
      const QTextLine line = block.layout()->lineForTextPosition(middle);
      const QPointF point = block.layout()->position() +
                            QPointF(line.cursorToX(middle), line.y() + line.height() / 2);
      fragments.push_back({fragment.text(), format.foreground().color(), format.isAnchor(),
                           format.fontUnderline(), point + label.contentsRect().topLeft()});
    }
  }
  return fragments;
}

class ZRFailedApplicationTest : public testing::Test {
 protected:
  QLabel& messageLabel() {
    return dynamic_cast<QLabel&>(
        *RenderTester::qwidgetOf(tester().elementOfType<SelectableText>()));
  }
  RenderTester& tester() { return harness.tester; }
  std::vector<Fragment> links() {
    std::vector<Fragment> found;
    for (const Fragment& fragment : fragmentsOf(messageLabel())) {
      if (fragment.link) found.push_back(fragment);
    }
    return found;
  }

  EngineHarness harness;
};

TEST_F(ZRFailedApplicationTest, ShowsTitleAndMessageOnARedPanelWithYellowUnderlinedLinks) {
  tester().pumpWidget(std::make_shared<ZRFailedApplication>(kTitle, kMessage));

  EXPECT_EQ(dynamic_cast<const Text&>(tester().elementOfType<Text>().widget()).data(), kTitle);
  QLabel& label = messageLabel();
  QString shown;
  QStringList linkTexts;
  for (const Fragment& fragment : fragmentsOf(label)) {
    shown += fragment.text;
    if (fragment.link) {
      linkTexts << fragment.text;
      EXPECT_EQ(fragment.color, QColor::fromRgba(ZRFailedApplication::kLinkColor))
          << fragment.text.toStdString();
      EXPECT_TRUE(fragment.underlined) << fragment.text.toStdString();
    } else {
      EXPECT_EQ(fragment.color, QColor::fromRgba(ZRFailedApplication::kTextColor))
          << fragment.text.toStdString();
      EXPECT_FALSE(fragment.underlined) << fragment.text.toStdString();
    }
  }
  // Line ends are line separators in the document.
  EXPECT_EQ(shown, QString(kMessage).replace(QLatin1Char('\n'), QChar(0x2028)));
  EXPECT_EQ(linkTexts, (QStringList{QStringLiteral("https://exiftool.org"),
                                    QStringLiteral("https://github.com/danielgatis/rembg"),
                                    QStringLiteral("help@example.org")}));

  // The panel: red behind the text, 16 pixels on every side of it.
  QWidget* panelWidget = nullptr;
  for (Element* element : tester().elementsOfType<Container>()) {
    const auto& container = dynamic_cast<const Container&>(element->widget());
    if (container.options().color == Color(ZRFailedApplication::kPanelColor)) {
      panelWidget = RenderTester::qwidgetOf(*element);
    }
  }
  ASSERT_NE(panelWidget, nullptr);
  QWidget& panel = *panelWidget;
  const QRect textArea = label.geometry();
  EXPECT_EQ(textArea.topLeft(), QPoint(16, 16));
  EXPECT_EQ(panel.size(), textArea.size() + QSize(32, 32));
  const QImage pixels = tester().grab();
  const QPoint panelCorner = panel.mapTo(&tester().window(), QPoint(4, 4));
  EXPECT_EQ(pixels.pixelColor(panelCorner), QColor::fromRgba(ZRFailedApplication::kPanelColor));
  // Centred in the space below the app bar.
  const QRect onWindow(panel.mapTo(&tester().window(), QPoint(0, 0)), panel.size());
  EXPECT_NEAR(onWindow.center().x(), tester().window().width() / 2, 1);
}

TEST_F(ZRFailedApplicationTest, PointerIsAHandOverLinksAndATextCursorElsewhere) {
  tester().pumpWidget(std::make_shared<ZRFailedApplication>(kTitle, kMessage));
  QLabel& label = messageLabel();
  for (const Fragment& fragment : fragmentsOf(label)) {
    QTest::mouseMove(&label, fragment.middle.toPoint());
    tester().pump();
    EXPECT_EQ(label.cursor().shape(), fragment.link ? Qt::PointingHandCursor : Qt::IBeamCursor)
        << fragment.text.toStdString();
  }
}

TEST_F(ZRFailedApplicationTest, ClickingALinkHandsItsAddressToTheDesktop) {
  UrlRecorder desktop;
  tester().pumpWidget(std::make_shared<ZRFailedApplication>(kTitle, kMessage));
  QLabel& label = messageLabel();
  const QString before = label.text();
  for (const Fragment& link : links()) {
    QTest::mouseClick(&label, Qt::LeftButton, {}, link.middle.toPoint());
    tester().pump();
  }
  EXPECT_EQ(desktop.urls, (QStringList{QStringLiteral("https://exiftool.org"),
                                       QStringLiteral("https://github.com/danielgatis/rembg"),
                                       QStringLiteral("mailto:help@example.org")}));
  EXPECT_EQ(label.text(), before);
}

TEST_F(ZRFailedApplicationTest, AddressWithoutProtocolOpensWithHttp) {
  UrlRecorder desktop;
  tester().pumpWidget(
      std::make_shared<ZRFailedApplication>(kTitle, QStringLiteral("See www.example.com.")));
  const std::vector<Fragment> found = links();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text, QStringLiteral("http://www.example.com"));
  QTest::mouseClick(&messageLabel(), Qt::LeftButton, {}, found[0].middle.toPoint());
  tester().pump();
  EXPECT_EQ(desktop.urls, QStringList{QStringLiteral("http://www.example.com")});
}

TEST_F(ZRFailedApplicationTest, MessageWithoutAddressesIsPlainText) {
  tester().pumpWidget(
      std::make_shared<ZRFailedApplication>(kTitle, QStringLiteral("Nothing to open here.")));
  EXPECT_TRUE(links().empty());
  EXPECT_EQ(plainText(dynamic_cast<const SelectableText&>(
                          tester().elementOfType<SelectableText>().widget())
                          .span()),
            QStringLiteral("Nothing to open here."));
}

TEST_F(ZRFailedApplicationTest, StaysLightOnADarkDesktop) {
  const QPalette saved = QApplication::palette();
  QPalette dark = saved;
  dark.setColor(QPalette::Window, Qt::black);
  QApplication::setPalette(dark);
  ASSERT_TRUE(platformPrefersDark());
  tester().pumpWidget(std::make_shared<ZRFailedApplication>(kTitle, kMessage));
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
  EngineHarness harness({QStringLiteral("UrlLauncherPlugin")});
  harness.tester.pumpWidget(
      std::make_shared<ZRFailedApplication>(kTitle, QStringLiteral("https://exiftool.org")));
  auto& label = dynamic_cast<QLabel&>(
      *RenderTester::qwidgetOf(harness.tester.elementOfType<SelectableText>()));
  const QString before = label.text();
  const std::vector<Fragment> fragments = fragmentsOf(label);
  ASSERT_EQ(fragments.size(), 1u);
  testsupport::StderrCapture errors;
  QTest::mouseClick(&label, Qt::LeftButton, {}, fragments[0].middle.toPoint());
  harness.tester.pump();
  EXPECT_TRUE(errors.take().contains("no native plug-in registered as UrlLauncherPlugin"));
  EXPECT_EQ(label.text(), before);
}
