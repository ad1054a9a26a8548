// The red panel of the failed-start screen against its text, for each real
// message the tool check gives (one tool missing or both). The test command
// runs these once more at twice the scale (QT_SCALE_FACTOR=2).
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "app/tools/exceptions/local_service_not_present_exception.h"
#include "app/tools/local_services.h"
#include "app/widgets/application/zr_failed_application.h"
#include "tests/support/engine_harness.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/focus_contrast.h"
#include "tests/support/fresh_context.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/material/container.h"
#include "toolkit/material/selectable_text.h"
#include "toolkit/qt/rich_text_widget.h"

using namespace toolkit;
using testkit::RenderTester;

namespace {

struct Missing {
  const char* name;
  bool exiftool;
  bool rembg;
};

void PrintTo(const Missing& missing, std::ostream* os) {
  *os << missing.name << " missing";
}

// The message of the start-up check with exactly these tools missing.
QString startupMessage(const Missing& missing) {
  testsupport::ToolSandbox sandbox;
  QStringList path{QStringLiteral("bin")};
  if (!missing.exiftool) path << testsupport::realExiftoolFolder();
  sandbox.setPath(path);
  std::optional<testsupport::FakeRembg> rembg;
  if (!missing.rembg) rembg.emplace(sandbox, QStringLiteral("bin"));
  return testsupport::inFreshContext([] {
    try {
      LocalServices::require({LocalService::exifService, LocalService::removeBackground});
    } catch (const LocalServiceNotPresentException& failure) {
      return failure.message;
    }
    return QString();
  });
}

// The lines as written: a line end closes a line, so a final one opens none.
QStringList writtenLines(QString message) {
  if (message.endsWith(QLatin1Char('\n'))) message.chop(1);
  return message.split(QLatin1Char('\n'));
}

class FailedStartPanelTest : public testing::TestWithParam<Missing> {};

TEST_P(FailedStartPanelTest, ThePanelHugsItsTextAndNoAddressBreaks) {
  const QString message = startupMessage(GetParam());
  ASSERT_FALSE(message.isEmpty());
  testsupport::EngineHarness harness;
  RenderTester& tester = harness.tester;
  // The scale the test command asked for is the one the window has.
  const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
  EXPECT_EQ(tester.window().devicePixelRatioF(), asked.isEmpty() ? 1.0 : asked.toDouble());

  tester.pumpWidget(
      std::make_shared<ZRFailedApplication>(QStringLiteral("ZR - background remover"), message));
  auto& text = dynamic_cast<RichTextWidget&>(
      *RenderTester::qwidgetOf(tester.elementOfType<SelectableText>()));
  QWidget* panel = nullptr;
  for (Element* element : tester.elementsOfType<Container>()) {
    if (dynamic_cast<const Container&>(element->widget()).options().color ==
        Color(ZRFailedApplication::kPanelColor))
      panel = RenderTester::qwidgetOf(*element);
  }
  ASSERT_NE(panel, nullptr);

  // Every hint line fits this window: the text is as wide as its longest
  // line, each line shown whole, and as tall as those lines.
  const QStringList lines = writtenLines(message);
  EXPECT_EQ(text.shownLines(), lines);
  EXPECT_EQ(text.width(), static_cast<int>(std::ceil(text.naturalWidth())));
  const QFontMetricsF metrics(text.font(), &text);
  // Lines are laid on whole pixels.
  EXPECT_NEAR(text.height(), lines.size() * std::ceil(metrics.height()), 1.0);
  EXPECT_EQ(panel->size(), text.size() + QSize(32, 32));
  for (int link = 0; link < text.links().size(); ++link) {
    EXPECT_EQ(text.linkRects(link).size(), 1) << "link " << link << " on one line";
  }

  // On screen: the last line of text is inked down to its own band, and the
  // 16-pixel margin below it is empty red.
  const QImage shot = tester.grab();
  const qreal scale = shot.devicePixelRatio();
  const QRect textArea(text.mapTo(&tester.window(), QPoint(0, 0)), text.size());
  const QColor red = QColor::fromRgba(ZRFailedApplication::kPanelColor);
  const auto inkedRows = [&](double top, double bottom) {
    int rows = 0;
    for (int y = static_cast<int>(top * scale); y < static_cast<int>(bottom * scale); ++y) {
      for (int x = static_cast<int>(textArea.left() * scale);
           x < static_cast<int>((textArea.right() + 1) * scale); ++x) {
        if (testsupport::contrastRatio(shot.pixelColor(x, y), red) > 1.5) {
          ++rows;
          break;
        }
      }
    }
    return rows;
  };
  EXPECT_GT(inkedRows(textArea.bottom() + 1 - metrics.height(), textArea.bottom() + 1), 0)
      << "the last line has text";
  EXPECT_EQ(inkedRows(textArea.bottom() + 1, textArea.bottom() + 17), 0) << "nothing below it";
}

INSTANTIATE_TEST_SUITE_P(MissingTools, FailedStartPanelTest,
                         testing::Values(Missing{"exiftool", true, false},
                                         Missing{"rembg", false, true},
                                         Missing{"both", true, true}),
                         [](const testing::TestParamInfo<Missing>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
