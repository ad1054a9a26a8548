/*
 * Checks how an engine starts a compiled application library, how a failed start shows, and that
 * one engine exists at a time. The view tests build an EngineView, pump the event loop so that the
 * start can happen, and then read the view's text through shownText, where an empty string means
 * that no text is shown yet.
 */
#include "toolkit/engine/engine_view.h"

#include <gtest/gtest.h>

#include "tests/support/event_pump.h"
#include "tests/support/qt_printers.h"
#include "tests/support/stdout_capture.h"
#include "toolkit/material/text.h"
#include "toolkit/plugins/native/url_launcher_plugin.h"
#include "toolkit/qt/render_element.h"
#include "toolkit/qt/text_widget.h"

using namespace toolkit;

namespace {

const QString kFixtureApp = QStringLiteral(ZR_ENGINE_FIXTURE_APP);

// The text the engine's view shows, once it shows one. (TextWidget has no
// meta-object of its own, so findChildren cannot tell it apart.)
QString shownText(EngineView& view) {
  for (const QWidget* widget : view.findChildren<QWidget*>()) {
    if (const auto* text = dynamic_cast<const TextWidget*>(widget)) return text->text();
  }
  return {};
}

// The host registers its plug-ins right after creating the view; the engine
// starts later, from the event loop, and finds them bound.
TEST(EngineViewTest, RunsTheLibraryEntryPointAfterTheHostRegisteredItsPlugins) {
  EngineView view(EngineOptions::applicationLibrary(kFixtureApp, "app_main"));
  UrlLauncherPlugin::registerWith(view.registry());
  view.resize(300, 100);
  view.show();
  // Nothing has run the event loop since the view was made, so the entry point cannot have put up
  // text yet.
  EXPECT_TRUE(shownText(view).isEmpty());
  ASSERT_TRUE(testsupport::pumpEventsUntil([&] { return !shownText(view).isEmpty(); }));
  EXPECT_EQ(shownText(view), QStringLiteral("launcher bound"));
}

// `name` becomes the test's suffix, so it may hold only letters, digits and underscores.
struct BrokenLibrary {
  const char* name;
  QString path;
  const char* symbol;
};

class EngineStartFailureTest : public testing::TestWithParam<BrokenLibrary> {};

TEST_P(EngineStartFailureTest, IsWrittenOnStandardErrorAndNothingIsShown) {
  // The capture must begin before the view exists, so that a message written at any point of the
  // start is caught.
  testsupport::StderrCapture errors;
  EngineView view(EngineOptions::applicationLibrary(GetParam().path, GetParam().symbol));
  // The condition never holds, so the loop runs for the full 100 ms and gives the start time to
  // fail.
  testsupport::pumpEventsUntil([] { return false; }, std::chrono::milliseconds(100));
  const QString written = QString::fromUtf8(errors.take());
  EXPECT_TRUE(written.startsWith(QStringLiteral("could not start the application: ")))
      << written.toStdString();
  // Section -1 is the part after the last slash: "/nonexistent/libApp.so" gives "libApp.so".
  EXPECT_TRUE(written.contains(GetParam().path.section(QLatin1Char('/'), -1)))
      << written.toStdString();
  EXPECT_TRUE(shownText(view).isEmpty());
}

// One library does not exist; the other is the working fixture, asked for a symbol it lacks.
INSTANTIATE_TEST_SUITE_P(
    Libraries, EngineStartFailureTest,
    testing::Values(BrokenLibrary{"Missing", QStringLiteral("/nonexistent/libApp.so"), "app_main"},
                    BrokenLibrary{"WithoutEntryPoint", kFixtureApp, "no_such_entry"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(EngineTest, OneAtATimeAndRunAppNeedsOne) {
  // Must come before the engine below is made, since it expects the error for having none.
  EXPECT_THROW(runApp(std::make_shared<Text>(QStringLiteral("x"))), std::logic_error);
  WidgetView view;
  Engine engine(view, {});
  EXPECT_THROW(Engine(view, {}), std::logic_error);
  // The refused second engine must not have replaced the first as the current one.
  EXPECT_EQ(&Engine::current(), &engine);
}

}  // namespace
