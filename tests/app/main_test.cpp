#include "app/main.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/tools/services/exif_service.h"
#include "app/tools/services/remove_background_service.h"
#include "app/widgets/application/zr_failed_application.h"
#include "app/widgets/zr_text_button.h"
#include "tests/support/engine_harness.h"
#include "tests/support/event_pump.h"
#include "tests/support/fake_rembg.h"
#include "tests/support/install_hints.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "tests/support/tool_sandbox.h"
#include "toolkit/foundation/logger.h"
#include "toolkit/material/text.h"
#include "toolkit/plugins/native/open_request_plugin.h"

using namespace toolkit;
using testsupport::EngineHarness;
using testsupport::FakeRembg;
using testsupport::ToolSandbox;

namespace {

const QString kTitle = QStringLiteral("ZR - background remover");
using testsupport::kExifHint;
using testsupport::kRembgHint;

// The start-up in-process, in an engine over a real window that the "host"
// left at 800 x 600 titled "host window". The tools are found (or not) in a
// sandbox only.
class AppMainTest : public testing::Test {
 protected:
  void SetUp() override {
    // The main thread's services remember a tool once found: start afresh.
    ExifService::instance().present.reset();
    RemoveBackgroundService::instance().present.reset();
  }

  // Has to be called before start(). The path is replaced as a whole, so the fake rembg and the
  // real exiftool are found only in these two folders.
  void installTools() {
    FakeRembg rembg(sandbox, QStringLiteral("tools"));
    sandbox.setPath({rembg.folder(), testsupport::realExiftoolFolder()});
  }

  // Runs the start-up with a root that says "working screen" and waits until
  // a root is shown.
  void start(EngineHarness& harness) {
    // The result is not waited for, so start() returns once some root is up, which may be the
    // failure screen, and later steps of the start-up may still be pending. The ASSERT below ends
    // only this helper; the calling test carries on after a failure.
    unawaited(appMain([] { return std::make_shared<Text>(QStringLiteral("working screen")); }));
    ASSERT_TRUE(testsupport::pumpEventsUntil(
        [&] { return harness.tester.view().rootElement() != nullptr; }));
    harness.tester.pump();
  }

  static const ZRFailedApplication* failedScreen(EngineHarness& harness) {
    const auto found = harness.tester.elementsOfType<ZRFailedApplication>();
    // The pointer refers to a widget held by the harness's element tree, so it must not be used
    // after the harness is gone. Null means that no failure screen is shown.
    return found.empty() ? nullptr
                         : &dynamic_cast<const ZRFailedApplication&>(found.front()->widget());
  }

  ToolSandbox sandbox;
};

TEST_F(AppMainTest, BothToolsPresentShowTheRootInAFixedWindow) {
  installTools();
  EngineHarness harness;
  start(harness);
  QWidget& window = harness.tester.window();
  // The root can be on screen before the window has been set up, so the title is awaited before
  // the sizes and flags are read.
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return window.windowTitle() == kTitle; }));
  EXPECT_EQ(failedScreen(harness), nullptr);
  // The one Text is the root's own, which shows that nothing else with text was put on the screen.
  EXPECT_EQ(harness.tester.elementsOfType<Text>().size(), 1u);
  EXPECT_EQ(window.size(), QSize(700, 560));
  // Equal minimum and maximum sizes are what keeps the user from resizing the window.
  EXPECT_EQ(window.minimumSize(), QSize(700, 560));
  EXPECT_EQ(window.maximumSize(), QSize(700, 560));
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window.isVisible());
}

struct MissingCase {
  const char* name;
  bool exiftool;
  bool rembg;
  QString message;
};

// AppMainTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AppMainMissingToolTest : public AppMainTest,
                               public testing::WithParamInterface<MissingCase> {};

TEST_P(AppMainMissingToolTest, ShowsTheHintsAndLeavesTheWindowAlone) {
  QStringList path;
  // Built only in the cases that have rembg, and declared out here so that it lives until the end
  // of the test, not just to the end of the if block.
  std::optional<FakeRembg> rembg;
  if (GetParam().rembg) {
    rembg.emplace(sandbox, QStringLiteral("tools"));
    path << rembg->folder();
  }
  if (GetParam().exiftool) path << testsupport::realExiftoolFolder();
  sandbox.setPath(path);
  EngineHarness harness;
  start(harness);

  const ZRFailedApplication* screen = failedScreen(harness);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title, kTitle);
  EXPECT_EQ(screen->message.toStdString(), GetParam().message.toStdString());
  // Give a window set-up every chance to run: it must not.
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(200));
  // The predicate above is never true, so the pump has run for its full 200 ms. These values are
  // the ones the host set, and a late set-up would have changed them.
  QWidget& window = harness.tester.window();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("host window"));
  EXPECT_EQ(window.size(), QSize(800, 600));
  EXPECT_NE(window.minimumSize(), window.maximumSize());
}

INSTANTIATE_TEST_SUITE_P(Tools, AppMainMissingToolTest,
                         // As the tool check combines the hints.
                         // Without /usr/bin on the PATH there is no pipx either.
                         testing::Values(MissingCase{"Both", false, false,
                                                     kExifHint + "\n\n" +
                                                         testsupport::kRembgHintWithoutPipx},
                                         MissingCase{"ExiftoolOnly", false, true, kExifHint + "\n"},
                                         MissingCase{"RembgOnly", true, false, kRembgHint + "\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

// After installing what the screen names, "Check again" opens the working
// screen; while a tool is still missing, the screen stays, with its hints.
// Nothing can be added from the File menu meanwhile.
TEST_F(AppMainTest, CheckAgainOpensTheWorkingScreenOnceBothToolsAreThere) {
  sandbox.setPath({QStringLiteral("tools"), testsupport::realExiftoolFolder()});
  EngineHarness harness;
  toolkit::OpenRequestPlugin::registerWith(harness.engine.registry());
  start(harness);
  auto* requests = harness.engine.registry().find<toolkit::OpenRequestPlugin>();
  ASSERT_NE(requests, nullptr);
  const auto checkAgain = [&] {
    toolkit::Element* button = nullptr;
    for (toolkit::Element* element : harness.tester.elementsOfType<ZRTextButton>()) {
      if (static_cast<const ZRTextButton&>(element->widget()).label ==
          QStringLiteral("Check again"))
        button = element;
    }
    if (!button) return false;
    harness.tester.tap(*button);
    testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(100));
    harness.tester.pump();
    return true;
  };
  ASSERT_NE(failedScreen(harness), nullptr);
  EXPECT_FALSE(requests->accepting()) << "File › Add Photos… is unavailable";
  ASSERT_TRUE(checkAgain());
  ASSERT_NE(failedScreen(harness), nullptr) << "rembg is still missing";
  EXPECT_EQ(failedScreen(harness)->message, kRembgHint + "\n");

  FakeRembg rembg(sandbox, QStringLiteral("tools"));
  ASSERT_TRUE(checkAgain());
  QWidget& window = harness.tester.window();
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return window.windowTitle() == kTitle; }));
  harness.tester.pump();
  EXPECT_EQ(failedScreen(harness), nullptr);
  EXPECT_EQ(harness.tester.elementsOfType<Text>().size(), 1u) << "the working screen";
  EXPECT_EQ(window.size(), QSize(700, 560));
}

TEST_F(AppMainTest, AFailureOtherThanAMissingToolOffersNoCheck) {
  installTools();
  EngineHarness harness({QStringLiteral("WindowManagerPlugin")});
  testsupport::StdoutCapture out;
  start(harness);
  ASSERT_NE(failedScreen(harness), nullptr);
  EXPECT_FALSE(failedScreen(harness)->onCheckAgain);
}

// A failure other than a missing tool would leave the window empty: it is
// written on the console and shown with its text.
TEST_F(AppMainTest, OtherStartUpFailureIsWrittenAndShown) {
  installTools();
  // Both tools are present, so the tool check passes and the start-up gets as far as the window
  // set-up, where the plug-in named here turns out not to be registered.
  EngineHarness harness({QStringLiteral("WindowManagerPlugin")});
  // The capture begins before start(), since the failure line is written during the start-up.
  testsupport::StdoutCapture out;
  start(harness);
  const QByteArray written = out.take();

  const ZRFailedApplication* screen = failedScreen(harness);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->title, kTitle);
  EXPECT_EQ(screen->message, QStringLiteral("no native plug-in registered as WindowManagerPlugin"));
  EXPECT_TRUE(
      written.contains("Start-up failed: no native plug-in registered as WindowManagerPlugin\n"))
      << written.toStdString();
  EXPECT_EQ(harness.tester.window().windowTitle(), QStringLiteral("host window"));
}

// Every record reaches the console, whatever its level, as a "SEVERE" line.
TEST_F(AppMainTest, LogRecordsOfEveryLevelAreWrittenAsSevereLines) {
  // With an empty search path no tool is found, yet the records below must still be written:
  // logging does not depend on a successful start-up.
  sandbox.setPath({});
  EngineHarness harness;
  start(harness);
  // Begun only after the start-up, so that the two records below are the only lines counted.
  testsupport::StdoutCapture out;
  Logger::get(QStringLiteral("zr.start")).finest(QStringLiteral("fine detail"));
  Logger::root().warning(QStringLiteral("careful"));
  const QStringList lines =
      QString::fromUtf8(out.take()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Must stop the test on another count, because lines[0] and lines[1] are read below.
  ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
  // Date and time with three digits of milliseconds; the tail accepts further digits or a zone
  // mark, but no space.
  const QString time = QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\S*");
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^SEVERE: zr\\.start: fine detail:") + time +
                                 QStringLiteral("$"))
                  .match(lines[0])
                  .hasMatch())
      << lines[0].toStdString();
  // The root logger's name is empty, which leaves nothing between the first two colons.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^SEVERE: : careful:") + time + QStringLiteral("$"))
                  .match(lines[1])
                  .hasMatch())
      << lines[1].toStdString();
}

}  // namespace
