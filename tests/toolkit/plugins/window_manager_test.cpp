/*
 * Checks the host window's set-up at two levels. The WindowManager tests run coroutines against an
 * EngineHarness, awaiting one call after another; the WindowManagerPlugin tests build the plugin
 * straight on a local widget and call it synchronously. Either way the results are mostly read
 * back from the QWidget itself, not from what the calls return. The set-up coroutine finishes only
 * once the event loop is pumped, while a missing plugin is reported without any pumping.
 */
#include "toolkit/plugins/window_manager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "tests/support/engine_harness.h"
#include "tests/support/event_pump.h"
#include "tests/support/qt_printers.h"
#include "toolkit/plugins/native/window_manager_plugin.h"

using namespace toolkit;

namespace {

// The start-up's window set-up, step by step, on a real window.
TEST(WindowManagerTest, FixesTheWindowAtOneSizeWithoutMaximiseAndShowsIt) {
  testsupport::EngineHarness harness;
  QWidget& window = harness.tester.window();
  // Hidden first, so that the visibility check at the end depends on the show() step.
  window.hide();
  bool ready = false;
  bool done = false;
  auto setUp = [&]() -> Task<void> {
    co_await WindowManager::ensureInitialized();
    co_await WindowManager::waitUntilReadyToShow();
    ready = true;
    co_await WindowManager::setTitle(QStringLiteral("ZR - background remover"));
    co_await WindowManager::setSize(QSize(700, 560));
    co_await WindowManager::setMinimumSize(QSize(700, 560));
    co_await WindowManager::setMaximumSize(QSize(700, 560));
    co_await WindowManager::setMaximizable(false);
    co_await WindowManager::show();
    done = true;
  };
  // The coroutine reads its captures through the closure object, so setUp is a named local that is
  // still there when the event loop resumes it.
  unawaited(setUp());
  // Ready comes from the event loop, never inside the call.
  EXPECT_FALSE(ready);
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return done; }));

  EXPECT_EQ(window.windowTitle(), QStringLiteral("ZR - background remover"));
  EXPECT_EQ(window.size(), QSize(700, 560));
  EXPECT_EQ(window.minimumSize(), QSize(700, 560));
  EXPECT_EQ(window.maximumSize(), QSize(700, 560));
  EXPECT_FALSE(harness.engine.registry().require<WindowManagerPlugin>().isMaximizable());
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window.isVisible());
}

TEST(WindowManagerPluginTest, VisibleWindowStaysVisibleWhenMaximiseIsTurnedOffAndOn) {
  QWidget window;
  window.show();
  WindowManagerPlugin plugin(window);
  EXPECT_TRUE(plugin.isMaximizable());
  // Qt hides a shown widget when its window flags change, so the plugin has to bring the window
  // back after switching the button either way.
  plugin.setMaximizable(false);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(plugin.isMaximizable());
  plugin.setMaximizable(true);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(plugin.isMaximizable());
}

// A desktop without a global menu bar puts the menu inside the window; the
// application still gets the whole area it asked for, hidden or shown.
TEST(WindowManagerPluginTest, SizesAreOfTheContentBelowAMenuBarInTheWindow) {
  for (const bool shown : {false, true}) {
    QMainWindow window;
    window.resize(800, 600);
    window.menuBar()->addMenu(QStringLiteral("File"));
    auto* content = new QWidget;
    window.setCentralWidget(content);
    if (shown) window.show();
    WindowManagerPlugin plugin(window, content);
    plugin.setSize(QSize(700, 560));
    plugin.setMinimumSize(QSize(700, 560));
    plugin.setMaximumSize(QSize(700, 560));
    plugin.show();
    QApplication::processEvents();
    EXPECT_EQ(content->size(), QSize(700, 560)) << "shown first: " << shown;
    const int menu = window.menuBar()->height();
    EXPECT_GT(menu, 0);
    // With a menu bar 22 pixels high, say, the window must be 700 by 582; the equal minimum and
    // maximum then hold it at that size.
    EXPECT_EQ(window.size(), QSize(700, 560 + menu));
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_EQ(window.maximumSize(), window.size());
  }
}

TEST(WindowManagerPluginTest, CallsAfterTheWindowIsGoneFail) {
  auto window = std::make_unique<QWidget>();
  WindowManagerPlugin plugin(*window);
  // The plugin outlives its window here, and each call must notice that and throw.
  window.reset();
  EXPECT_THROW(plugin.ensureInitialized(), std::runtime_error);
  EXPECT_THROW(plugin.setTitle(QStringLiteral("x")), std::runtime_error);
}

TEST(WindowManagerTest, WithoutAHostWindowManagerInitialisingFails) {
  testsupport::EngineHarness harness({QStringLiteral("WindowManagerPlugin")});
  bool failed = false;
  auto initialise = [&]() -> Task<void> {
    try {
      co_await WindowManager::ensureInitialized();
    } catch (const PluginUnavailableError&) {
      failed = true;
    }
  };
  unawaited(initialise());
  // Checked without pumping: the exception has to reach the catch block before unawaited()
  // returns.
  EXPECT_TRUE(failed);
}

}  // namespace
